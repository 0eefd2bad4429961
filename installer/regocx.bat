@echo off
rem Registers the add-in's COM libraries so that CorelDRAW's macros can create
rem VORE.WSTD (KVX.dll) and RADUVIvediva.WinQUOLANIACOM (QUOLAN.dll): the 32-bit
rem builds of this folder for 32-bit CorelDRAW (12 to X6) and, on 64-bit Windows,
rem the 64-bit builds of its x64 folder for 64-bit CorelDRAW X6. Each build is
rem copied into the system folder of its bitness and registered there by the
rem regsvr32 of that bitness, silently; so are the controls the macros use. The
rem script shows nothing and waits for no input.
setlocal
set "here=%~dp0"
if defined PROCESSOR_ARCHITEW6432 goto wow64
if exist "%windir%\SysWOW64\regsvr32.exe" goto windows64
rem 32-bit Windows: one system folder.
call :register "%here%" "%windir%\System32" "%windir%\System32"
call :controls "%windir%\System32"
goto end
:wow64
rem A 32-bit command processor on 64-bit Windows (the 32-bit Draxel started it):
rem Sysnative is its name for the 64-bit system folder, which 64-bit regsvr32
rem knows as System32.
call :register "%here%" "%windir%\SysWOW64" "%windir%\SysWOW64"
call :register "%here%x64\" "%windir%\Sysnative" "%windir%\System32"
call :controls "%windir%\SysWOW64"
goto end
:windows64
rem A 64-bit command processor on 64-bit Windows (the 64-bit Draxel started it).
call :register "%here%" "%windir%\SysWOW64" "%windir%\SysWOW64"
call :register "%here%x64\" "%windir%\System32" "%windir%\System32"
call :controls "%windir%\SysWOW64"
goto end

rem :register FROM SYSTEM_FOLDER SYSTEM_FOLDER_AS_REGSVR32_SEES_IT
:register
for %%f in (KVX.dll QUOLAN.dll) do (
  if exist "%~1%%f" copy /y "%~1%%f" "%~2\%%f" >nul
  if exist "%~2\%%f" "%~2\regsvr32.exe" /s "%~3\%%f"
)
goto :eof

rem :controls SYSTEM_FOLDER: the 32-bit controls Draxel copied there.
:controls
for %%f in (MSCOMCTL.OCX MSWINSCK.OCX msinet.OCX) do (
  if exist "%~1\%%f" "%~1\regsvr32.exe" /s "%~1\%%f"
)
goto :eof

:end
endlocal
