#!/bin/sh
# Writes the data files of this folder anew from the spreadsheet artikel.fods,
# each with the program that shops use to write it (see README.md).
# Needs libreoffice-calc, libreoffice-base-drivers, gnumeric, python3-dbf,
# shapelib and sqlite3; run it from anywhere.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
calc() {  # filter options, target name
    soffice -env:UserInstallation=file://$tmp/profil --headless --convert-to "$1" --outdir "$tmp" artikel.fods >/dev/null 2>&1
    mv "$tmp/artikel.${2##*.}" "$2"
}
# The character set tokens: 1 Windows-1252, 76 UTF-8, 4 code page 850, 3 code page 437.
calc 'csv:Text - txt - csv (StarCalc):59,34,1,1' calc1252.csv
calc 'csv:Text - txt - csv (StarCalc):59,34,76,1' calcutf8.csv
calc 'csv:Text - txt - csv (StarCalc):59,34,4,1' calc850.csv
calc 'csv:Text - txt - csv (StarCalc):59,34,3,1' calc437.csv
calc 'dbf:dBase:1' calc1252.dbf
calc 'dbf:dBase:76' calcutf8.dbf
calc 'dbf:dBase:4' calc850.dbf

soffice -env:UserInstallation=file://$tmp/profil --headless --convert-to ods --outdir "$tmp" artikel.fods >/dev/null 2>&1
ssconvert "$tmp/artikel.ods" gnumeric.csv 2>/dev/null
ssconvert -T Gnumeric_stf:stf_assistant -O 'separator=; format=preserve charset=WINDOWS-1252' \
    "$tmp/artikel.ods" gnum1252.csv 2>/dev/null

# The others take the records from the spreadsheet's UTF-8 CSV file.
/usr/bin/python3 - <<'PY'
import csv, dbf, os, subprocess
with open("calcutf8.csv", newline="", encoding="utf-8") as f:
    zeilen = list(csv.reader(f, delimiter=";"))
saetze = zeilen[1:]
def punkt(preis):  # 1.249,00 as a number field takes it: 1249.00
    return preis.replace(".", "").replace(",", ".")

with open("pycsv.csv", "w", newline="", encoding="utf-8-sig") as f:
    csv.writer(f).writerows([zeilen[0]] + [[n, b, punkt(p), m] for n, b, p, m in saetze])

if os.path.exists("pydbf.dbf"): os.remove("pydbf.dbf")
t = dbf.Table("pydbf.dbf", "ARTNR C(5); NAME C(20); PREIS N(8,2); MENGE N(3,0)", codepage="cp850")
t.open(dbf.READ_WRITE)
for n, b, p, m in saetze:
    t.append((n, b, float(punkt(p)), int(m)))
t.close()

if os.path.exists("shapelib.dbf"): os.remove("shapelib.dbf")
subprocess.run(["dbfcreate", "shapelib.dbf", "-s", "ARTNR", "5", "-s", "NAME", "20", "-n", "PREIS", "8", "2",
                "-n", "MENGE", "3", "0"], check=True, stdout=subprocess.DEVNULL)
for n, b, p, m in saetze:
    subprocess.run(["dbfadd", "shapelib.dbf", n, b, punkt(p), m], check=True)
PY

rm -f "$tmp/db"
sqlite3 -cmd ".mode csv" -cmd ".separator ;" "$tmp/db" ".import calcutf8.csv artikel"
sqlite3 -csv -header "$tmp/db" "select * from artikel" > sqlite.csv
