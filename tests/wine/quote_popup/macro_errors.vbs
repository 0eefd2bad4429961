' A macro meets QUOLAN's socket failures as errors of its own calls: with no
' quote window open there is no peer, and SendToserver fails with Winsock's
' error number and a description; the request text is left as it was.
Dim q, request
Set q = CreateObject("RADUVIvediva.WinQUOLANIACOM")
request = "名片报价"
On Error Resume Next
q.SendToserver request
CheckEqual Err.Number, CLng(10057), "SendToserver without an open window fails with Err.Number 10057"
Check Len(Err.Description) > 0, "the failure has a description"
Err.Clear
On Error GoTo 0
CheckEqual request, "名片报价", "SendToserver leaves its argument alone"
Finish
