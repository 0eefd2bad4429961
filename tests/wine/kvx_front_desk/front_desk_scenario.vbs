' The front desk as a CorelDRAW macro drives it: registrations, lookups, the
' day's order list and the customer search list (bounds and element 0
' checked), and withdrawals, with the by-reference key read back.
Dim w, r, name, codes, heshu, key, list, i
Set w = CreateObject("VORE.WSTD")

Function Register(userName, autoNumber)
  Register = w.REGSQL_User(userName, "", "654321", "13805710009", "杭州市滨江区江南大道1号", "吴刚", "韵达", _
                           "同行价", "10001009", "0571", "03", "王芳", autoNumber)
End Function

' Registrations: as typed, numbered after the highest running number (the
' demo holds seven customers), and a name with a quote.
name = "东方文印"
CheckEqual Register(name, False), "东方文印", "a plain registration returns the name"
CheckEqual name, "东方文印", "REGSQL_User leaves UserName as it was"
CheckEqual Register("D老王图文", True), "D0009老王图文", "automatic numbering takes the next running number"
CheckEqual w.REGSQL_User("O'Neil设计", "", "", "", "", "", "", "零售价", "", "", "", ""), "O'Neil设计", _
           "a name with a quote registers without AutoBC given"
CheckEqual w.cn.State, CLng(0), "a registration closes its connection"
' The refusal: the "已被注册" box, dismissed by the harness.
CheckEqual Register("东方文印", False), "ERR", "a registered name is refused"

' Lookups.
CheckEqual w.Code2Names("东方文印"), "东方文印", "Code2Names finds the code of a name"
CheckEqual w.Code2Names("O'Neil设计"), "O'Neil设计", "Code2Names with a quote in the name"
CheckEqual w.Code2Names("没有这个客户"), "", "Code2Names of an unknown name is empty"
CheckEqual w.GetHideuser("隐藏代码"), "H0006样品部", "GetHideuser gives the hidden code"
CheckEqual w.GetHideuser("隐藏名称"), "样品部", "GetHideuser gives the hidden name"
CheckEqual w.GetHideuser("隐藏代码 "), "", "GetHideuser compares exactly"

' Two orders of the new customer today.
For Each key In Array("1001", "1002")
  codes = "东方文印" & key
  heshu = "10"
  r = w.WStoudiEX(codes, "名片" & key, "单面", "无", heshu, "1", "1", "", "", "", "名片", False, "", 0, "", 0, False)
  Check Left(r, 1) = "(", "order " & key & " of the new customer is stored: " & r
Next
CheckEqual w.WSGetuserPon("东方"), "东方文印1002", "WSGetuserPon gives the day's latest key of a prefix"
CheckEqual w.WSGetuserPon("没有"), "", "WSGetuserPon without an order is empty"

list = Array()
w.WSView "东方文印", list
CheckEqual UBound(list), CLng(2), "WSView re-dimensions to 0..n"
Check IsEmpty(list(0)), "WSView leaves element 0 empty"
CheckEqual list(1), "东方文印1001;名片1001", "WSView entry 1"
CheckEqual list(2), "东方文印1002;名片1002", "WSView entry 2"

list = Array("旧", 7)
w.WSView "没有这个客户", list
CheckEqual UBound(list), CLng(1), "WSView without orders leaves the array as passed"
CheckEqual list(0), "旧", "WSView without orders keeps the elements"

list = Array()
w.HELPView "图文", list
CheckEqual UBound(list), CLng(3), "HELPView re-dimensions to 0..n"
Check IsEmpty(list(0)), "HELPView leaves element 0 empty"
CheckEqual list(1), "A0002彩虹图文§杭州市拱墅区湖墅南路12号", "HELPView entry with the section sign"
CheckEqual list(3), "D0009老王图文§杭州市滨江区江南大道1号", "HELPView lists the new customer"
list = Array("旧")
w.HELPView "   ", list
CheckEqual UBound(list), CLng(0), "HELPView with a blank text does nothing"

' Withdrawals: the key comes back trimmed; a wildcard in the key matches
' only itself, so it withdraws nothing.
key = "  东方文印1001 "
CheckEqual w.DELrecd(key), True, "DELrecd returns True"
CheckEqual key, "东方文印1001", "DELrecd writes the key back trimmed"
key = "东方%1002"
CheckEqual w.DELrecd(key), True, "DELrecd with a wildcard in the key returns True"
key = "东方文_1002"
CheckEqual w.DELrecd(key), True, "DELrecd with another wildcard returns True"
list = Array()
w.WSView "东方文印", list
CheckEqual UBound(list), CLng(1), "only the withdrawn order is gone"
CheckEqual list(1), "东方文印1002;名片1002", "the other order stays"
Finish
