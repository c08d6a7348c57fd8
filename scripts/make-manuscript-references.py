#!/usr/bin/env python3
"""Makes the reference documents of the "Standard manuscript" compile preset
(resources/compile-presets/manuscript.docx and manuscript.odt) from pandoc's
own default reference documents: 12 pt Times New Roman, double-spaced,
paragraphs indented by half an inch with no space between them, one-inch
margins on US Letter, chapters on a new page, a header "Author / Title / page"
from the document's properties (in DocX none on the title page; ODF says so
only from version 1.3, which the office suites of today do not all read), a centred style for
scene breaks and the title page, and pandoc's title block hidden (the compile writes the title
page itself). Run it again after upgrading pandoc if its defaults change."""

import io
import re
import subprocess
import sys
import zipfile
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "resources" / "compile-presets"

SERIF = ('<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" '
         'w:eastAsia="Times New Roman" w:cs="Times New Roman" />')
DOUBLE = '<w:spacing w:before="0" w:after="0" w:line="480" w:lineRule="auto" />'


def pandoc_default(name):
    return subprocess.run(["pandoc", "--print-default-data-file", name],
                          check=True, capture_output=True).stdout


def replace_style(styles, style_id, body):
    pattern = re.compile(r'(<w:style [^>]*w:styleId="%s"[^>]*>)(.*?)(</w:style>)' % style_id, re.S)
    if not pattern.search(styles):
        sys.exit("style %s not found in pandoc's reference.docx" % style_id)
    return pattern.sub(lambda m: m.group(1) + body + m.group(3), styles, count=1)


def docx_styles(styles):
    styles = re.sub(r'<w:docDefaults>.*?</w:docDefaults>',
                    '<w:docDefaults><w:rPrDefault><w:rPr>' + SERIF +
                    '<w:sz w:val="24" /><w:szCs w:val="24" /><w:lang w:val="en-US" /></w:rPr></w:rPrDefault>'
                    '<w:pPrDefault><w:pPr>' + DOUBLE + '</w:pPr></w:pPrDefault></w:docDefaults>',
                    styles, count=1, flags=re.S)
    body = ('<w:name w:val="Body Text" /><w:basedOn w:val="Normal" /><w:link w:val="BodyTextChar" />'
            '<w:pPr>' + DOUBLE + '<w:ind w:firstLine="720" /></w:pPr><w:qFormat />')
    styles = replace_style(styles, "BodyText", body)
    styles = replace_style(styles, "Compact", '<w:name w:val="Compact" /><w:basedOn w:val="BodyText" /><w:qFormat />')
    for level, name in ((1, "Heading 1"), (2, "Heading 2"), (3, "Heading 3")):
        page = '<w:pageBreakBefore />' if level == 1 else ''
        styles = replace_style(styles, "Heading%d" % level,
                               '<w:name w:val="%s" /><w:basedOn w:val="Normal" /><w:next w:val="FirstParagraph" />'
                               '<w:uiPriority w:val="9" /><w:qFormat /><w:pPr><w:keepNext /><w:keepLines />%s'
                               '<w:spacing w:before="%d" w:after="480" w:line="480" w:lineRule="auto" />'
                               '<w:jc w:val="center" /><w:outlineLvl w:val="%d" /></w:pPr>'
                               '<w:rPr>%s<w:b w:val="%d" /><w:sz w:val="24" /><w:szCs w:val="24" /></w:rPr>'
                               % (name, page, 2880 if level == 1 else 480, level - 1, SERIF, 0 if level == 1 else 1))
    styles = replace_style(styles, "FirstParagraph",
                           '<w:name w:val="First Paragraph" /><w:basedOn w:val="BodyText" /><w:next w:val="BodyText" />'
                           '<w:qFormat />')
    # pandoc's title block: the compile writes a manuscript title page instead.
    for hidden in ("Title", "Subtitle", "Author", "Date"):
        styles = re.sub(r'(<w:style [^>]*w:styleId="%s"[^>]*>.*?)(</w:style>)' % hidden,
                        lambda m: re.sub(r'<w:rPr>.*?</w:rPr>', '', m.group(1), flags=re.S) +
                        '<w:rPr><w:vanish /></w:rPr>' + m.group(2), styles, count=1, flags=re.S)
    extra = ('<w:style w:type="paragraph" w:customStyle="1" w:styleId="SceneBreak"><w:name w:val="Scene Break" />'
             '<w:basedOn w:val="Normal" /><w:next w:val="FirstParagraph" /><w:qFormat /><w:pPr><w:jc w:val="center" />'
             '</w:pPr></w:style>'
             '<w:style w:type="paragraph" w:styleId="Header"><w:name w:val="header" /><w:basedOn w:val="Normal" />'
             '<w:pPr><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto" /><w:jc w:val="right" />'
             '</w:pPr></w:style>')
    return styles.replace('</w:styles>', extra + '</w:styles>')


HEADER = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
          'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
          '<w:p><w:pPr><w:pStyle w:val="Header" /></w:pPr>'
          '<w:fldSimple w:instr=" AUTHOR "><w:r><w:t>Author</w:t></w:r></w:fldSimple>'
          '<w:r><w:t xml:space="preserve"> / </w:t></w:r>'
          '<w:fldSimple w:instr=" TITLE "><w:r><w:t>Title</w:t></w:r></w:fldSimple>'
          '<w:r><w:t xml:space="preserve"> / </w:t></w:r>'
          '<w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p></w:hdr>')

SECTION = ('<w:sectPr><w:headerReference w:type="default" r:id="rIdManuscriptHeader" />'
           '<w:pgSz w:w="12240" w:h="15840" /><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" '
           'w:left="1440" w:header="720" w:footer="720" w:gutter="0" /><w:titlePg /></w:sectPr>')


def make_docx():
    source = zipfile.ZipFile(io.BytesIO(pandoc_default("reference.docx")))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename == "word/styles.xml":
                data = docx_styles(data.decode()).encode()
            elif info.filename == "word/document.xml":
                text = data.decode()
                if 'xmlns:r=' not in text:
                    sys.exit("word/document.xml declares no relationship namespace")
                text = re.sub(r'<w:sectPr\s*/>|<w:sectPr>.*?</w:sectPr>', SECTION, text, count=1, flags=re.S)
                data = text.encode()
            elif info.filename == "word/_rels/document.xml.rels":
                data = data.decode().replace(
                    '</Relationships>',
                    '<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" '
                    'Id="rIdManuscriptHeader" Target="header1.xml" /></Relationships>').encode()
            elif info.filename == "[Content_Types].xml":
                data = data.decode().replace(
                    '</Types>',
                    '<Override PartName="/word/header1.xml" ContentType="application/'
                    'vnd.openxmlformats-officedocument.wordprocessingml.header+xml" /></Types>').encode()
            target.writestr(info, data)
        target.writestr("word/header1.xml", HEADER)
    (OUT / "manuscript.docx").write_bytes(out.getvalue())


def odt_styles(styles):
    styles = re.sub(r'(<style:style style:name="Text_20_body".*?>).*?(</style:style>)',
                    r'\1<style:paragraph-properties fo:margin-top="0in" fo:margin-bottom="0in" '
                    r'fo:line-height="200%" fo:text-indent="0.5in" style:auto-text-indent="false" '
                    r'style:contextual-spacing="false" />\2', styles, count=1, flags=re.S)
    styles = re.sub(r'<style:style style:name="Heading_20_1".*?</style:style>',
                    '<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" '
                    'style:parent-style-name="Heading" style:next-style-name="First_20_paragraph" '
                    'style:default-outline-level="1" style:class="text"><style:paragraph-properties '
                    'fo:break-before="page" fo:margin-top="2in" fo:margin-bottom="0.333in" fo:text-align="center" '
                    'fo:line-height="200%" /><style:text-properties style:font-name="Times New Roman" '
                    'fo:font-size="12pt" fo:font-weight="normal" /></style:style>', styles, count=1, flags=re.S)
    styles = re.sub(r'(<style:style style:name="Heading"[^>]*>).*?(</style:style>)',
                    r'\1<style:paragraph-properties fo:margin-top="0.333in" fo:margin-bottom="0.333in" '
                    r'fo:keep-with-next="always" fo:text-align="center" /><style:text-properties '
                    r'style:font-name="Times New Roman" fo:font-size="12pt" fo:font-weight="bold" />\2',
                    styles, count=1, flags=re.S)
    styles = styles.replace(
        '<style:style style:name="First_20_paragraph" style:display-name="First paragraph" style:family="paragraph" '
        'style:parent-style-name="Text_20_body" style:next-style-name="Text_20_body" style:class="text" />',
        '<style:style style:name="First_20_paragraph" style:display-name="First paragraph" style:family="paragraph" '
        'style:parent-style-name="Text_20_body" style:next-style-name="Text_20_body" style:class="text">'
        '<style:paragraph-properties fo:text-indent="0.5in" style:auto-text-indent="false" /></style:style>')
    # The title page the compile writes ("Date", centred, is pandoc's own and
    # also carries the scene breaks).
    extra = ('<style:style style:name="Manuscript_20_Contact" style:display-name="Manuscript Contact" '
             'style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties '
             'fo:line-height="100%" /></style:style>'
             '<style:style style:name="Manuscript_20_Words" style:display-name="Manuscript Words" '
             'style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties '
             'fo:line-height="100%" fo:text-align="end" /></style:style>'
             '<style:style style:name="Manuscript_20_Title" style:display-name="Manuscript Title" '
             'style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties '
             'fo:margin-top="3in" fo:text-align="center" /></style:style>'
             '<style:style style:name="Header" style:family="paragraph" style:parent-style-name="Standard">'
             '<style:paragraph-properties fo:text-align="end" /></style:style>')
    for hidden in ("Title", "Subtitle", "Author"):
        styles = re.sub(r'<style:style style:name="%s".*?</style:style>' % hidden, '', styles, count=1, flags=re.S)
        extra += ('<style:style style:name="%s" style:family="paragraph" style:parent-style-name="Standard">'
                  '<style:text-properties text:display="none" /></style:style>' % hidden)
    styles = styles.replace('</office:styles>', extra + '</office:styles>', 1)
    styles = re.sub(r'<style:header-style\s*/>',
                    '<style:header-style><style:header-footer-properties fo:min-height="0in" '
                    'fo:margin-bottom="0.25in" /></style:header-style>', styles, count=1)
    styles = re.sub(r'<style:master-page style:name="Standard".*?</style:master-page>',
                    '<style:master-page style:name="Standard" style:page-layout-name="Mpm1"><style:header>'
                    '<text:p text:style-name="Header"><text:initial-creator /> / <text:title /> / '
                    '<text:page-number text:select-page="current">1</text:page-number></text:p></style:header>'
                    '</style:master-page>', styles, count=1, flags=re.S)
    # Default text: Times New Roman 12 pt, double-spaced.
    styles = re.sub(r'(<style:default-style style:family="paragraph">\s*<style:paragraph-properties )',
                    r'\1fo:line-height="200%" ', styles, count=1)
    return styles


def make_odt():
    source = zipfile.ZipFile(io.BytesIO(pandoc_default("reference.odt")))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as target:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename == "styles.xml":
                data = odt_styles(data.decode()).encode()
            # The mimetype entry stays first and stored, as ODF requires.
            target.writestr(info, data, compress_type=zipfile.ZIP_STORED if info.filename == "mimetype"
                            else zipfile.ZIP_DEFLATED)
    (OUT / "manuscript.odt").write_bytes(out.getvalue())


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    make_docx()
    make_odt()
