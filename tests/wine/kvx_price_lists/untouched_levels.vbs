' LoadVIPs with no level row: the macro's array stays exactly as passed.
Dim w, levels
Set w = CreateObject("VORE.WSTD")
levels = Array("旧", 7)
w.LoadVIPs levels
CheckEqual LBound(levels), CLng(0), "the lower bound is kept"
CheckEqual UBound(levels), CLng(1), "the upper bound is kept"
CheckEqual levels(0), "旧", "element 0 is kept"
CheckEqual levels(1), 7, "element 1 is kept"
Finish
