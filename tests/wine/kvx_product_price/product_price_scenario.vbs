' ReadSQL_CaseTJYP and GetBGJpriceType as a CorelDRAW macro calls them on the
' demo print works: each price type, optional arguments left out, failure
' results, the connection left behind, and text that must not reach the SQL.
Dim w, r, typ, held
Set w = CreateObject("VORE.WSTD")

' Type 3, PVC cards for a customer of four levels: the first level (代理价),
' gold foil and round corners, two designs.
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD", 3, "烫金 圆角", "A0002彩虹图文", "2", "1")
CheckEqual r, "780|429.02", "type 3 prices the first level's row with its finishings, scaled"
CheckEqual w.cn.State, CLng(0), "a priced lookup closes its connection"
CheckEqual w.RS.State, CLng(0), "a priced lookup leaves the recordset closed"
Set held = w.cn

' The optional multipliers left out count as 0.
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD", 3, "烫金 圆角", "A0002彩虹图文")
CheckEqual r, "0|0", "type 3 without ks and ZW gives 0|0"
Check Not w.cn Is held, "each lookup replaces cn"

' Type 2, red envelopes with gold-foil lettering: the fourth level (同行价).
r = w.ReadSQL_CaseTJYP("红包", "2000个", "_PriceF", 2, "字烫金", "A0002彩虹图文")
CheckEqual r, "1054.00|579.70", "type 2 adds the requested finishing to both figures"

' Type 1, special-paper cards: a second level of 注册客户 prices the base row.
r = w.ReadSQL_CaseTJYP("珠光纸名片", "5盒", "_PriceK", 1, "", "B0003新世纪设计")
CheckEqual r, "100.00|55.00", "type 1 prices 注册客户 from the base row"

' Type 4, stickers by a tier list and by a plain rate; a quote in the
' customer code is only a value.
typ = 4
r = w.ReadSQL_CaseTJYP("PVC不干胶", "1500", "", typ, "", "K0004快印坊", "1", "1")
CheckEqual r, "7.50|4.80", "type 4 takes the rate of the quantity's tier from both rows"
r = w.ReadSQL_CaseTJYP("铜版纸不干胶", "2000", "", typ, "", "Tom's", "1", "2")
CheckEqual r, "14.00|8.80", "type 4 with a plain rate, for a code holding a quote"

' The tier list on its own.
CheckEqual w.GetBGJpriceType("500;60/1000;50/3000;40", "1500"), "50", "the tier below the quantity applies"
CheckEqual w.GetBGJpriceType("2100;0.9/100;0.8", "100"), "0.9", "the exact match is a substring test"
CheckEqual w.GetBGJpriceType("500;0.5/1000/2000;0.3", "1500"), "ERR", "a chosen tier without a rate gives ERR"
CheckEqual w.GetBGJpriceType("500;0.5", "300"), "", "below a single tier nothing applies"

' Failures give "" and leave the new connection open.
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD", 3, "", "Z9999测试", "1", "1")
CheckEqual r, "", "a customer not found has no level row"
CheckEqual w.cn.State, CLng(1), "a failed lookup leaves its connection open"
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD", 5, "", "K0004快印坊")
CheckEqual r, "", "no price type 5"
r = w.ReadSQL_CaseTJYP("", "500张", "_PriceD", 3, "", "K0004快印坊")
CheckEqual r, "", "no product name"

' Caller text names a column or a table, never SQL.
r = w.ReadSQL_CaseTJYP("白卡PVC from Customers_PriceD --", "500张", "_PriceD", 3, "", "K0004快印坊", "1", "1")
CheckEqual r, "", "a product name carrying SQL names no column"
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD]; delete from [Customers_PriceD", 3, "", "K0004快印坊", "1", "1")
CheckEqual r, "", "a table suffix carrying SQL names no table"
r = w.ReadSQL_CaseTJYP("x' or '1'='1", "2000", "", typ, "", "K0004快印坊", "1", "1")
CheckEqual r, "0.00|0.00", "a sticker name carrying SQL matches no row"
r = w.ReadSQL_CaseTJYP("白卡PVC", "500张", "_PriceD", 3, "", "K0004快印坊", "1", "1")
CheckEqual r, "400|220", "the sheet still prices afterwards"
Finish
