' The price lookups as a CorelDRAW macro calls them, on the demo print works:
' flyer runs, the level list into the macro's own array, both price sheets.
Dim w, r, codes, ks, kg, counts, dsm, i
Set w = CreateObject("VORE.WSTD")

' A flyer run of 17,500 sheets (10000+5000+2000+500) at 同行价, then for a new
' customer at the anonymous customer's 零售价; the arguments stay as passed.
codes = " A0001星光广告 "
ks = "16"
kg = "157g"
counts = "17500"
dsm = "单面"
r = w.DMpaperEX(codes, ks, kg, counts, dsm)
CheckEqual r, "1649.0|907.0", "a customer's flyer run gives its selling and second figures"
CheckEqual codes, " A0001星光广告 ", "DMpaperEX leaves Codes as passed"
CheckEqual w.cn.State, CLng(1), "a priced flyer run leaves the connection open"
r = w.DMpaperEX("C0005新客户图文", "8", "157g", "17500", "单面")
CheckEqual r, "3880.0|2134.0", "a new customer is priced at the anonymous level, ks 8 twice"
r = w.DMpaperEX("Z9999测试", "16", "157g", "17500", "单面")
CheckEqual r, "没有注册该用户[Z9999测试],请重新注册！", "an unknown customer is refused"
r = w.DMpaperEX("A0001星光广告", "", "157g", "17500", "单面")
CheckEqual r, "", "an empty ks gives the empty result"
' Caller text never alters a statement: a quote is a character of the value,
' SQL in the paper weight names a column that does not exist.
r = w.DMpaperEX("O'Brien", "16", "157g", "17500", "单面")
CheckEqual r, "没有注册该用户[O'Brien],请重新注册！", "a quote in the customer code is part of the code"
r = w.DMpaperEX("A0001星光广告", "16", "157g],一万张157g from Customers_PriceN --", "17500", "单面")
CheckEqual r, "0", "SQL in the paper weight gives 0"
r = w.DMpaperEX("A0001星光广告", "16", "157g", "17500", "单面' or '1'='1")
CheckEqual r, "0", "SQL in DSM names no row and gives 0"
' A count with its unit: the box titled 提交错误 (dismissed by the harness), then ERR.
r = w.DMpaperEX("A0001星光广告", "16", "157g", "5000张", "单面")
CheckEqual r, "ERR", "a count that is no number returns ERR after the box"
CheckEqual w.cn.State, CLng(0), "the ERR path closes the connection"

' The level list into a VBScript variant holding an array.
Dim levels
levels = Array("旧", 7)
w.LoadVIPs levels
CheckEqual LBound(levels), CLng(0), "LoadVIPs re-dimensions from 0"
CheckEqual UBound(levels), CLng(3), "one element per level"
CheckEqual IsEmpty(levels(0)), True, "element 0 stays empty"
Dim found
found = "|"
For i = 1 To UBound(levels)
  CheckEqual TypeName(levels(i)), "String", "level " & i & " is a string"
  found = found & levels(i) & "|"
Next
Check InStr(found, "|零售价|") > 0 And InStr(found, "|同行价|") > 0 And InStr(found, "|代理价|") > 0, _
  "the levels are 零售价, 同行价 and 代理价: " & found
Dim b
b = Array()
CheckEqual UBound(b), CLng(-1), "Array() is empty before the call"
w.LoadVIPs b
CheckEqual UBound(b), CLng(3), "an empty Array() comes back with the levels"
CheckEqual b(1) & b(2) & b(3), levels(1) & levels(2) & levels(3), "the same levels in the same order"

' Both price sheets: option columns, then Δ (U+0394) and each quantity in the
' order the database returns the rows. The texts are reported as they came, so
' the harness checks the character's code (this cscript has no AscW or ChrW).
r = w.GetPvcInfo()
Report "GetPvcInfo=" & r
CheckEqual r, "白卡PVC|透明PVC|磨砂PVC|金卡PVCΔ1000张Δ100张Δ200张Δ500张", _
  "GetPvcInfo lists the PVC options, then Δ and the quantities in sheets (no level rows, no finishing)"
CheckEqual w.cn.State, CLng(1), "GetPvcInfo leaves the connection open"
r = w.GetTZZInfo()
Report "GetTZZInfo=" & r
CheckEqual r, "珠光纸名片|刚古纸名片|莱妮纸名片|牛皮纸名片Δ10盒Δ1盒Δ2盒Δ5盒", _
  "GetTZZInfo lists the box-sheet options, then Δ and the quantities in boxes"
Finish
