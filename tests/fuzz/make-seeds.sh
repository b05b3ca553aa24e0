#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into tests/fuzz/corpus: files made
# by the program's own writers (make_seeds, from the fuzz build) and by other
# programs (openpyxl, xlwt, gnumeric's ssconvert, zip). Run once; the seeds
# are committed.
#   make-seeds.sh FUZZ_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
corpus=$here/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$corpus"/{xlsx,xls,dump,restore,backup_archive,layout,label_format,older_text}

# Dumps: a full one (creation, rows of every kind of value), an export, one in
# Windows-1252.
/usr/bin/python3 - "$corpus/dump" <<'PY'
import sys, os
d = sys.argv[1]
full = [
    "#,TimeStamp,05-Mar-2024 10:15:02 AM", "#,DataBase,corvena_fuzz", "#,Tables,2",
    "#,Table,`product`", "#,Rows,2", "drop table if exists `product`",
    "CREATE TABLE `product` (\n  `PCode` varchar(20) NOT NULL,\n  `PName` varchar(60) DEFAULT NULL,\n  `MRP` decimal(18,4) DEFAULT NULL,\n  `Expiry` date DEFAULT NULL,\n  PRIMARY KEY (`PCode`)\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4".replace("\n", " "),
    "insert into `product`(PCode,PName,MRP,Expiry) values ('P1','Paracetamol 500 \\'Strip\\'',99.0000,'2025-01-31')",
    "insert into `product`(PCode,PName,MRP,Expiry) values ('P2','Syrup\\r\\n100ml \\\\ ₹',12.3456,null)",
    "#,Table,`userimage`", "#,Rows,1", "drop table if exists `userimage`",
    "CREATE TABLE `userimage` (`Id` int(11) NOT NULL, `Img` longblob, `Active` tinyint(1) DEFAULT NULL) ENGINE=InnoDB",
    "insert into `userimage`(Id,Img,Active) values (1,X'89504E470D0A1A0A',True)",
]
export = [
    "#,File,Export,01/04/2024 - 31/03/2025", "#,TimeStamp,05-Mar-2024 10:15:02 AM", "#,DataBase,corvena_fuzz",
    "#,Tables,2", "#,Table,`transactionmaster`", "#,Rows,1",
    "replace into `transactionmaster`(Code,VNo,TransType,VDate,NetAmt) values (7,12,'SI','2024-03-05 00:00:00',-1500.25)",
    "delete from `generalledger` where VNo in (12,13)",
    "#,Table,`generalledger`", "#,Rows,0",
]
def put(name, lines, enc="utf-8"):
    with open(os.path.join(d, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode(enc))
put("full.BAK", full)
put("export.BAK", export)
put("windows-1252.BAK", ["#,Tables,1", "#,Table,`product`",
    "insert into `product`(PCode,PName) values ('P3','Caf\u00e9 \u00a3 \u2030')"], "cp1252")
PY

# What Restore and Import Data are handed: the same dumps.
cp "$corpus"/dump/*.BAK "$corpus/restore/"

# Older text exports: masters (with a slab part and the period's movements),
# then a sales block with its details and ledger lines, and a ledger block.
/usr/bin/python3 - "$corpus/older_text" <<'PY'
import sys
d = sys.argv[1]
S, EOT = b"\x80", b"'\r\n***\xa2EOT\xa2***\r\n"
def row(*v): return S.join(x.encode("latin-1") for x in v) + S + b"\r\n"
masters = (b"EXPORTED \r\n05/Mar/2024\r\n'\r\narea\r\n" + row("A9", "Nine \u00e9") +
    b"'\r\nproductgroup\r\n" + row("G1", "Tablets") + b"'\r\nSLABS\r\n" + row("1", "5") +
    b"'\r\nINVENTORY\r\n" + row("05/Mar/2024", "P1", "B1", "1", "10", "0") + EOT)
sales = (b"SALES\r\n'\r\nTransactionMaster\r\n" + row("7", "SI", "1", "10/May/2024", "", "", "", "", "", "101", "SA", "100") +
    b"'\r\nTransactionDetail\r\n" + row("7", "1", "P1", "5", "0", "B1") +
    b"'\r\nGENERALLEDGER\r\n" + row("10/May/2024", "1", "SI", "1", "101", "", "100", "") + EOT +
    b"CASH RECEIPT\r\n'\r\nGENERALLEDGER\r\n" + row("01/Jun/2024", "1", "CR", "3", "101", "", "", "40\x81" "5") + EOT)
open(d + "/masters.imt", "wb").write(masters)
open(d + "/vouchers.imt", "wb").write(b"EXPORTED \r\n05/Mar/2024\r\n" + EOT + sales)
PY

# The program's own writers.
"$build/bin/make_seeds" "$corpus" "$corpus/dump/full.BAK"

# Archives made with zip: an export as Import Data takes it (its entry named
# after the archive, here the target's input.vqe), deflated and stored.
cp "$corpus/dump/export.BAK" "$tmp/input.vqe.BAK"
(cd "$tmp" && zip -q -9 "$corpus/backup_archive/export-deflated.vqe" input.vqe.BAK &&
              zip -q -0 "$corpus/backup_archive/export-stored.vqe" input.vqe.BAK)

# Workbooks by openpyxl and xlwt: shared and inline texts, numbers, dates and
# times, a formula's cached text, a boolean, a blank cell between.
/usr/bin/python3 - "$tmp" <<'PY'
import sys, datetime, openpyxl, xlwt
d = sys.argv[1]
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Products"
ws.append(["PName", "GroupName", "MRP", "Expiry", "Stock", "Active"])
ws.append(["Paracetamol 500", "Tablets", 99.0, datetime.date(2025, 1, 31), 120, True])
ws.append(["Syrup\r\n100ml", None, 12.3456, datetime.datetime(2024, 3, 5, 10, 15), "=E2*2", False])
ws.append(["Crème ₹", "Drops", -0.5, datetime.time(7, 30), 1e-7, None])
ws["C5"] = "1,500.00 cr"
ws["C5"].number_format = "#,##0.00"
wb.save(d + "/openpyxl.xlsx")
book = xlwt.Workbook(encoding="utf-8")
sh = book.add_sheet("Products")
date = xlwt.easyxf(num_format_str="dd/mm/yyyy")
for c, h in enumerate(["PName", "GroupName", "MRP", "Expiry", "Stock"]):
    sh.write(0, c, h)
sh.write(1, 0, "Paracetamol 500"); sh.write(1, 1, "Tablets"); sh.write(1, 2, 99.0)
sh.write(1, 3, datetime.date(2025, 1, 31), date); sh.write(1, 4, 120)
sh.write(2, 0, "Crème ₹"); sh.write(2, 2, 12.3456); sh.write(2, 4, True)
book.save(d + "/xlwt.xls")
PY
cp "$tmp/openpyxl.xlsx" "$corpus/xlsx/"
cp "$tmp/xlwt.xls" "$corpus/xls/"

# Workbooks by gnumeric's ssconvert, from a small CSV.
printf 'PName,MRP,Expiry,Stock\r\nParacetamol 500,99.00,2025-01-31,120\r\n"Syrup, 100ml",12.3456,,-3\r\n' > "$tmp/products.csv"
ssconvert -T Gnumeric_Excel:xlsx2 "$tmp/products.csv" "$corpus/xlsx/ssconvert.xlsx" 2>/dev/null
ssconvert -T Gnumeric_Excel:excel_biff8 "$tmp/products.csv" "$corpus/xls/ssconvert.xls" 2>/dev/null
# A text over three records of the shared-string table, which the reader lays out again.
python3 -c 'print("PName,Code"); print("x" * 17000 + ",A1"); print("Short,A2")' > "$tmp/long.csv"
ssconvert -T Gnumeric_Excel:excel_biff8 "$tmp/long.csv" "$corpus/xls/ssconvert-long-text.xls" 2>/dev/null

# The streams the .xls reader program writes of the .xls seeds: the xls
# target's other kind of input.
for book in xlwt ssconvert; do
  "$build/bin/corvena-xls-reader" "$corpus/xls/$book.xls" > "$corpus/xls/stream-$book"
done

# A package laid out by hand and zipped with zip: the 1904 date system, inline
# texts, cells without references, a date number format, a shared text with
# a phonetic run.
mkdir -p "$tmp/pkg/_rels" "$tmp/pkg/xl/_rels" "$tmp/pkg/xl/worksheets"
cat > "$tmp/pkg/_rels/.rels" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>
XML
cat > "$tmp/pkg/xl/workbook.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/><sheets><sheet name="Stock" sheetId="1" r:id="rId1"/></sheets></workbook>
XML
cat > "$tmp/pkg/xl/_rels/workbook.xml.rels" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="./styles.xml"/></Relationships>
XML
cat > "$tmp/pkg/xl/sharedStrings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>PName</t></si><si><r><t>Batch</t></r><r><t xml:space="preserve"> No_x000D_</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si></sst>
XML
cat > "$tmp/pkg/xl/styles.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="[$-409]d\-mmm\-yy;@"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="20"/></cellXfs></styleSheet>
XML
cat > "$tmp/pkg/xl/worksheets/sheet1.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c t="inlineStr"><is><t>Expiry</t></is></c></row><row><c><v>7.25</v></c><c t="str"><v>B-12</v></c><c s="1"><v>45000</v></c><c s="2"><v>0.75</v></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c><c t="d"><v>2024-03-05T10:15:00</v></c></row><row r="9"><c r="XFD9"><v>1E+3</v></c></row></sheetData></worksheet>
XML
(cd "$tmp/pkg" && zip -q -X -r "$corpus/xlsx/zip-by-hand.xlsx" _rels xl)

# Two hundred rows as Excel writes them: spans and x14ac:dyDescent on every row
# (the prefix declared on the root), shared and inline texts, numbers, now
# and then a text with an entity: the rows the worksheet's own scanner reads,
# and among them items it leaves to expat.
/usr/bin/python3 - "$corpus/xlsx" <<'PY'
import sys, zipfile
out = sys.argv[1] + "/excel-rows.xlsx"
ns = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac" '
      'xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"')
rel = '<Relationship Id="%s" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%s" Target="%s"/>'
rows = ['<row r="1" spans="1:4" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
        '<c r="C1" t="s"><v>2</v></c><c r="D1" t="inlineStr"><is><t>Note</t></is></c></row>']
for r in range(2, 202):
    note = 'A &amp; B' if r % 50 == 0 else 'Keep cool %d' % (r % 7)
    rows.append('<row r="%d" spans="1:4" x14ac:dyDescent="0.25"><c r="A%d" t="s"><v>%d</v></c><c r="B%d"><v>%s</v></c>'
                '<c r="C%d"><v>%d</v></c><c r="D%d" t="inlineStr"><is><t>%s</t></is></c></row>'
                % (r, r, 3 + r % 5, r, '%d.%02d' % (r % 97, r % 100), r, r * 3, r, note))
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
               '<Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               + rel % ('rId1', 'officeDocument', 'xl/workbook.xml') + '</Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
               '<sheet name="Products" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
               'relationships">' + rel % ('rId1', 'worksheet', 'worksheets/sheet1.xml')
               + rel % ('rId2', 'sharedStrings', 'sharedStrings.xml') + '</Relationships>')
    z.writestr('xl/sharedStrings.xml', '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
               + ''.join('<si><t>%s</t></si>' % t for t in ['PCode', 'MRP', 'Stock', 'P1', 'P2', 'P3', 'P4', 'P5'])
               + '</sst>')
    z.writestr('xl/worksheets/sheet1.xml', '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<worksheet '
               + ns + '><dimension ref="A1:D201"/><sheetData>' + ''.join(rows) + '</sheetData></worksheet>')
PY

# An invoice layout with the older nine-field header.
printf '##^1440^300^1200^0^600^21^29^x\r\n#HLb^True^M/s ABC Pharma^100^100^12^Courier New^True^False^\r\n#DLn^True^0^0^9000^2\r\n' \
  > "$corpus/layout/nine-field-header.lay"
ls -la "$corpus"/*
