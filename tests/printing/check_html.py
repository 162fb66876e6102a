#!/usr/bin/env python3
"""Parses an HTML report as an HTML5 parser does (html5lib).

Usage: check_html.py REPORT
Prints one line per parse error ("error: CODE"), then "text:" and the
document's text as the parser sees it, in UTF-8. The report is read as
UTF-8, the encoding the test's files are named and written in.
"""
import sys

import html5lib


def text_of(element):
    parts = [element.text or ""]
    for child in element:
        parts.append(text_of(child))
        parts.append(child.tail or "")
    return "".join(parts)


def main():
    with open(sys.argv[1], "rb") as report:
        data = report.read()
    parser = html5lib.HTMLParser(strict=False, namespaceHTMLElements=False)
    document = parser.parse(data, transport_encoding="utf-8")
    out = sys.stdout.buffer
    for _position, code, _details in parser.errors:
        out.write(("error: %s\n" % code).encode())
    out.write(b"text:\n")
    out.write(text_of(document).encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
