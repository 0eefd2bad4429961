' Creates the object of the ProgID given as PROGID and reports its type name:
' the class is reachable through the registration under test.
Dim created
Set created = CreateObject(Env("PROGID"))
Check Not created Is Nothing, "CreateObject(""" & Env("PROGID") & """) gives an object"
Report "type " & TypeName(created)
Set created = Nothing
Finish
