' Paper stock and plate records as the CorelDRAW macros call them: a paper
' valued and booked, an unknown one confirmed at the box (the harness answers
' OK), a unit's plate price checked and plate records written.
Dim w, r, counts, user, ptype, pname, job, model
Set w = CreateObject("VORE.WSTD")

' The demo ledger: 8000 sheets of 157g coated paper worth 2800.
user = "本厂"
ptype = "铜版纸"
pname = "157g铜版纸"
counts = 1200
r = w.PaperSAVING(user, ptype, pname, counts)
CheckEqual r, CSng(420), "PaperSAVING values 1200 sheets at the average cost, as a Single"
r = w.PaperSAVING("本厂", "%", "%", 1000)
CheckEqual r, CSng(540), "PaperSAVING takes its arguments as patterns"

job = "W-0101"
model = "海德堡四开"
r = w.UsePaper(user, ptype, pname, counts, job, model)
CheckEqual r, "420", "UsePaper books known paper and returns its cost"
CheckEqual counts, 1200, "UsePaper leaves Counts as it was"
CheckEqual w.cn.State, CLng(0), "a booking closes its connection"
r = w.UsePaper(user, ptype, pname, 1, job, model)
CheckEqual r, ".35", "a cost below 1 comes back without its leading zero"

' Unknown paper: the confirmation box, answered OK by the harness.
r = w.UsePaper("本厂", "特种纸", "350g牛皮纸", 500, "W-0102", "小森对开")
CheckEqual r, "0", "unknown paper confirmed with OK is booked at 0"

' Plate prices: 印刷一厂 prices 海德堡四开 at 26 from 1000 sheets.
r = w.PBinfoCHK("印刷一厂", "1499", model)
CheckEqual r, "OK", "PBinfoCHK finds the unit's price at 1499 sheets (the 1000 row)"
r = w.PBinfoCHK("华彩印务", "1200", "小森对开")
CheckEqual r, "ERR", "PBinfoCHK without a price for the model"

r = w.PBinfoReJ("3W0101", "印刷一厂", "A0001星光广告", "B-0101", "2024-05-17", "1200", "4", "157g", "300", model, 105)
CheckEqual r, "OK", "PBinfoReJ writes a plate record"
Dim pprc, cvd
pprc = CSng(43.5)
cvd = True
r = w.PBinfoReJ("1W0102", "华彩印务", "A0002彩虹图文", "B-0102", "2024-05-17", "600", "8", "250g", "75", "罗兰对开", pprc, cvd)
CheckEqual r, "OK", "PBinfoReJ with CVD True needs no price list"
CheckEqual pprc, CSng(43.5), "PBinfoReJ leaves Pprc as it was"
r = w.PBinfoReJ("3W0103", "无此单位", "A0001星光广告", "B-0103", "2024-05-17", "1200", "4", "157g", "300", model)
CheckEqual r, "ERR", "PBinfoReJ without a price list writes nothing"
Finish
