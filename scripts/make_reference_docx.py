#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes sheet/output/morvane-reference.docx, the styles of the Word report (--docx).

From pandoc's own reference document (pandoc --print-default-data-file reference.docx):
an A4 page with 25 mm margins, SimSun (宋体) for East Asian text beside Times New Roman and
Arial, a header that holds the project's name and a footer with "PAGE / NUMPAGES" fields.
The header's text is a placeholder that morvane-sheet fills in each document.

  scripts/make_reference_docx.py [OUTPUT]
"""
import subprocess
import sys
import tempfile

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Mm, Pt

# The header's placeholder, replaced by the project's name (sheet/output/report_docx.cpp).
PROJECT_PLACEHOLDER = "MORVANE-PROJECT-NAME"


def set_fonts(style, latin, east_asian):
    fonts = style.element.get_or_add_rPr().get_or_add_rFonts()
    for attribute in ("w:ascii", "w:hAnsi", "w:cs"):
        fonts.set(qn(attribute), latin)
    fonts.set(qn("w:eastAsia"), east_asian)
    for attribute in ("w:asciiTheme", "w:hAnsiTheme", "w:eastAsiaTheme", "w:cstheme"):
        fonts.attrib.pop(qn(attribute), None)


def add_field(paragraph, instruction):
    run = paragraph.add_run()
    begin = OxmlElement("w:fldChar")
    begin.set(qn("w:fldCharType"), "begin")
    run._r.append(begin)
    run = paragraph.add_run()
    text = OxmlElement("w:instrText")
    text.set(qn("xml:space"), "preserve")
    text.text = " %s " % instruction
    run._r.append(text)
    run = paragraph.add_run()
    separate = OxmlElement("w:fldChar")
    separate.set(qn("w:fldCharType"), "separate")
    run._r.append(separate)
    paragraph.add_run("1")
    run = paragraph.add_run()
    end = OxmlElement("w:fldChar")
    end.set(qn("w:fldCharType"), "end")
    run._r.append(end)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "sheet/output/morvane-reference.docx"
    with tempfile.NamedTemporaryFile(suffix=".docx") as default:
        subprocess.run(["pandoc", "-o", default.name, "--print-default-data-file",
                        "reference.docx"], check=True)
        document = docx.Document(default.name)
    section = document.sections[0]
    section.page_width, section.page_height = Mm(210), Mm(297)
    section.left_margin = section.right_margin = Mm(25)
    section.top_margin = section.bottom_margin = Mm(25)
    section.header_distance = section.footer_distance = Mm(12)
    for style in document.styles:
        if style.type != 1 or style.element.rPr is None and style.name not in ("Normal",):
            continue
        if style.name.startswith("Heading") or style.name == "Title":
            set_fonts(style, "Arial", "SimHei")
        else:
            set_fonts(style, "Times New Roman", "SimSun")
    document.styles["Normal"].font.size = Pt(10.5)
    header = section.header.paragraphs[0]
    header.text = PROJECT_PLACEHOLDER
    header.alignment = WD_ALIGN_PARAGRAPH.LEFT
    footer = section.footer.paragraphs[0]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    add_field(footer, "PAGE")
    footer.add_run(" / ")
    add_field(footer, "NUMPAGES")
    document.save(output)


if __name__ == "__main__":
    main()
