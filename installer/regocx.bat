@echo off
rem Registers the add-in's COM libraries so that CorelDRAW's macros can create
rem VORE.WSTD (KVX.dll) and RADUVIvediva.WinQUOLANIACOM (QUOLAN.dll): the 32-bit
rem builds of this folder for 32-bit CorelDRAW (12 to X6) and, on 64-bit Windows,
rem the 64-bit builds of its x64 folder for 64-bit CorelDRAW X6. Each build is
rem copied into the system folder of its bitness and registered there by the
rem regsvr32 of that bitness, silently; so are the controls the macros use. The
rem script shows nothing and waits for no input.
rem   regocx.bat      registers (as above)
rem   regocx.bat /u   unregisters both bitnesses' KVX.dll and QUOLAN.dll and
rem                   removes them from the system folders (the controls stay:
rem                   other programs may use them)
rem Each step that fails writes one line naming it and regsvr32's exit status
rem (or the copy or removal); the script then exits with status 1, else 0.
setlocal
set "here=%~dp0"
set "failed=0"
set "action=register"
if /i "%~1"=="/u" set "action=unregister"
if defined PROCESSOR_ARCHITEW6432 goto wow64
if exist "%windir%\SysWOW64\regsvr32.exe" goto windows64
rem 32-bit Windows: one system folder.
call :%action% "%here%" "%windir%\System32" "%windir%\System32"
if "%action%"=="register" call :controls "%windir%\System32"
goto end
:wow64
rem A 32-bit command processor on 64-bit Windows (the 32-bit Draxel started it):
rem Sysnative is its name for the 64-bit system folder, which 64-bit regsvr32
rem knows as System32.
call :%action% "%here%" "%windir%\SysWOW64" "%windir%\SysWOW64"
call :%action% "%here%x64\" "%windir%\Sysnative" "%windir%\System32"
if "%action%"=="register" call :controls "%windir%\SysWOW64"
goto end
:windows64
rem A 64-bit command processor on 64-bit Windows (the 64-bit Draxel started it).
call :%action% "%here%" "%windir%\SysWOW64" "%windir%\SysWOW64"
call :%action% "%here%x64\" "%windir%\System32" "%windir%\System32"
if "%action%"=="register" call :controls "%windir%\SysWOW64"
goto end

rem :register FROM SYSTEM_FOLDER SYSTEM_FOLDER_AS_REGSVR32_SEES_IT
:register
for %%f in (KVX.dll QUOLAN.dll) do call :register_one "%~1" "%~2" "%~3" %%f
goto :eof

:register_one
if not exist "%~1%~4" goto :eof
copy /y "%~1%~4" "%~2\%~4" >nul
if errorlevel 1 (
  echo copy "%~1%~4" "%~2\%~4" failed
  set "failed=1"
  goto :eof
)
call :regsvr32 "%~2" "%~3\%~4"
goto :eof

rem :unregister FROM SYSTEM_FOLDER SYSTEM_FOLDER_AS_REGSVR32_SEES_IT: a library
rem is removed only once unregistered, so that nothing registered is left without its file.
:unregister
for %%f in (KVX.dll QUOLAN.dll) do call :unregister_one "%~2" "%~3" %%f
goto :eof

:unregister_one
if not exist "%~1\%~3" goto :eof
call :regsvr32 "%~1" /u "%~2\%~3"
if "%last%"=="1" goto :eof
del /f /q "%~1\%~3" >nul 2>&1
if exist "%~1\%~3" (
  echo del "%~1\%~3" failed
  set "failed=1"
)
goto :eof

rem :controls SYSTEM_FOLDER: the 32-bit controls Draxel copied there.
:controls
for %%f in (MSCOMCTL.OCX MSWINSCK.OCX msinet.OCX) do if exist "%~1\%%f" call :regsvr32 "%~1" "%~1\%%f"
goto :eof

rem :regsvr32 SYSTEM_FOLDER [/u] LIBRARY: that folder's regsvr32, silent;
rem last is 1 when it failed.
:regsvr32
set "last=0"
if "%~2"=="/u" (
  "%~1\regsvr32.exe" /s /u "%~3"
) else (
  "%~1\regsvr32.exe" /s "%~2"
)
if errorlevel 1 (
  echo regsvr32 %2 %3 failed: %errorlevel%
  set "last=1"
  set "failed=1"
)
goto :eof

:end
endlocal & exit /b %failed%
