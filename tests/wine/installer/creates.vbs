' The macros' view after regocx.bat: both COM classes can be created by ProgID.
Dim service, popup
On Error Resume Next
Set service = CreateObject("VORE.WSTD")
Check Err.Number = 0, "CreateObject(""VORE.WSTD"")"
Err.Clear
Set popup = CreateObject("RADUVIvediva.WinQUOLANIACOM")
Check Err.Number = 0, "CreateObject(""RADUVIvediva.WinQUOLANIACOM"")"
On Error GoTo 0
Set service = Nothing
Set popup = Nothing
Finish
