#!/usr/bin/env python3
"""Checks the reference that doxygen made: every public class and operation has a comment, and no link is broken.

    docs-check.py ROOT OUTPUT [--pages] --list FILE [--pending MODULE...]

ROOT is the checkout, OUTPUT the folder that holds doxygen's xml/ and html/. With --pages the guide pages and the
README were part of the run: their names of classes in code spans become links into the reference, and a name that
the headers do not declare is a broken link. The list of what lacks a comment goes to FILE as well as a count a module.

What must have a comment (docs/reference.md says the same to the headers' authors):
- every class, struct, union and enum of a public header, nested ones too unless they are private;
- every public or protected member function, and every free function;
- not: data members, enumerators, aliases and constants, which a comment documents where one is needed; destructors;
  functions that are defaulted or deleted; overrides, which keep the contract of what they override; the comparison
  and assignment operators, whose meaning the language gives.
A named group of members with a comment of its own (/// @name, the comment, ///@{ ... ///@}) documents each of them.
"""

import argparse
import collections
import glob
import html
import os
import re
import sys
import urllib.parse
import xml.etree.ElementTree as ET

SELF_EVIDENT_OPERATORS = {"operator" + op for op in ("==", "!=", "<", ">", "<=", ">=", "<=>", "=")}
CLASS_KINDS = {"class", "struct", "union"}
# A code span in a guide page that is named as a class of the library would be: a prefix of capitals and an
# underscore, then a capital. Such a name must be declared by a header.
LIBRARY_NAME = re.compile(r"^(?:UI|OS)_[A-Z][A-Za-z0-9]*$")


def text_of(element):
    return "".join(element.itertext()).strip() if element is not None else ""


def is_documented(element):
    return any(text_of(element.find(part)) for part in ("briefdescription", "detaileddescription"))


def module_of(path):
    parts = path.replace("\\", "/").split("/")
    return parts[0] if len(parts) > 2 and parts[1] == "include" else None


class Model:
    """What the xml says: the undocumented entities, and where each named entity's page is."""

    def __init__(self, xml_dir):
        self.undocumented = []  # (module, file, line, what)
        self.counted = collections.Counter()
        self.pages = {}  # unqualified name -> set of page#anchor
        self.declared = set()  # every unqualified name of a class, member, function, enum or alias
        seen = set()
        for path in sorted(glob.glob(os.path.join(xml_dir, "*.xml"))):
            if os.path.basename(path) in ("index.xml", "Doxyfile.xml"):
                continue
            for compound in ET.parse(path).getroot().iter("compounddef"):
                self._read_compound(compound, seen)

    def _count(self, element, location, what):
        """Counts an entity; `element` is None when a group's comment documents it."""
        module = module_of(location.get("file", ""))
        if module is None:
            return
        self.counted[module] += 1
        if element is not None and not is_documented(element):
            self.undocumented.append((module, location.get("file"), int(location.get("line", 0)), what))

    def _read_compound(self, compound, seen):
        kind = compound.get("kind")
        name = compound.findtext("compoundname", "")
        location = compound.find("location")
        if kind in CLASS_KINDS and location is not None:
            unqualified = name.split("::")[-1]
            self.declared.add(unqualified)
            self.pages.setdefault(unqualified, set()).add(compound.get("id") + ".html")
            # A class that a header only declares, for a friendship say, is defined and documented elsewhere.
            declared_only = location.get("bodyend") == "-1"
            if compound.get("prot", "public") != "private" and "@" not in name and not declared_only:
                self._count(compound, location, f"{kind} {name}")
        if kind in CLASS_KINDS and compound.get("prot") == "private":
            return  # a private nested class is no part of the interface
        grouped = set()  # the members of a named group that has a comment of its own
        for section in compound.iter("sectiondef"):
            if section.get("kind") == "user-defined" and text_of(section.find("description")):
                grouped.update(member.get("id") for member in section.iter("memberdef"))
        for member in compound.iter("memberdef"):
            member_id = member.get("id")
            if member_id in seen:
                continue
            seen.add(member_id)
            member_name = member.findtext("name", "")
            member_kind = member.get("kind")
            self.declared.add(member_name)
            if member_kind in ("enum", "typedef"):
                anchor = member_id.rsplit("_1", 1)
                if len(anchor) == 2:
                    self.pages.setdefault(member_name, set()).add(f"{anchor[0]}.html#{anchor[1]}")
            for value in member.iter("enumvalue"):
                self.declared.add(value.findtext("name", ""))
            if self._needs_comment(member):
                where = f"{name}::{member_name}" if kind != "file" else member_name
                what = f"{member_kind} {where}{member.findtext('argsstring', '')}"
                self._count(None if member_id in grouped else member, member.find("location"), what)

    @staticmethod
    def _needs_comment(member):
        if member.get("prot") not in ("public", "protected"):
            return False
        kind = member.get("kind")
        if kind == "enum":
            return "@" not in member.findtext("name", "")
        args = member.findtext("argsstring", "")
        if kind == "friend" and not args.startswith("("):
            return False  # a befriended class
        if kind not in ("function", "friend"):
            return False
        name = member.findtext("name", "")
        if name.startswith("~") or name in SELF_EVIDENT_OPERATORS:
            return False
        if re.search(r"=\s*(default|delete)\s*$", args):
            return False
        if re.search(r"\b(override|final)\b", args) or member.find("reimplements") is not None:
            return False
        return True


class Links:
    """The links and anchors of one page. Doxygen writes plain, double-quoted attributes, which patterns read much
    faster than a parser would."""

    LINK = re.compile(r'\b(?:href|src)="([^"]*)"')
    ANCHOR = re.compile(r'\b(?:id|name)="([^"]*)"')
    SUMMARY = re.compile(r'<div class="summary">(.*?)</div>', re.S)

    def __init__(self, text):
        self.text = text
        self.links = [(match.start(), match.group(1)) for match in self.LINK.finditer(text)]
        self.anchors = set(self.ANCHOR.findall(text))
        # The links of the index of sections at the top of a page.
        self.summary_links = {link for block in self.SUMMARY.findall(text) for link in self.LINK.findall(block)}

    def line_of(self, offset):
        return self.text.count("\n", 0, offset) + 1


def source_of_page(root, page):
    """The guide page or README that doxygen turned into `page`, if any."""
    if page == "index.html":
        return os.path.join(root, "README.md")
    match = re.fullmatch(r"md_docs_(.+)\.html", page)
    if match:
        for candidate in glob.glob(os.path.join(root, "docs", "*.md")):
            stem = os.path.basename(candidate)[:-3]
            if re.sub(r"[^A-Za-z0-9]", "_", stem) == match.group(1):
                return candidate
    return None


def link_names(root, html_dir, model, problems, guides=None):
    """Turns the names of classes in the guide pages' code spans into links into the reference. A name that looks
    like one of the library's but that no header declares or mentions (as the name of an archived class, say) is a
    link that broke when the name changed. Counts into `guides`, for each class page, how often each guide page
    names its class."""
    mentioned = set(model.declared)
    for header in glob.glob(os.path.join(root, "*", "include", "qelui", "**", "*.h"), recursive=True):
        with open(header, encoding="utf-8", errors="replace") as stream:
            mentioned.update(re.findall(r"\b(?:UI|OS)_\w+", stream.read()))
    code_span = re.compile(r"<code>([A-Za-z_][A-Za-z0-9_]*)</code>")
    named_span = re.compile(r"<code>(?:<a\b[^>]*>)?([A-Za-z_][A-Za-z0-9_]*)(?:</a>)?</code>")
    for page in sorted(os.listdir(html_dir)):
        source = source_of_page(root, page)
        if source is None:
            continue
        path = os.path.join(html_dir, page)
        with open(path, encoding="utf-8") as stream:
            text = stream.read()

        def linked(match):
            name = match.group(1)
            targets = model.pages.get(name)
            if targets and len(targets) == 1:
                return f'<a class="el" href="{next(iter(targets))}">{match.group(0)}</a>'
            if LIBRARY_NAME.match(name) and name not in mentioned:
                problem = f"{os.path.relpath(source, root)}: `{name}` names nothing that a header declares"
                if problem not in problems:
                    problems.append(problem)
            return match.group(0)

        # Code spans inside a link already lead somewhere; only the bare ones get a link.
        parts = re.split(r"(<a\b.*?</a>)", text, flags=re.S)
        text = "".join(part if part.startswith("<a") else code_span.sub(linked, part) for part in parts)
        if guides is not None and page != "index.html":
            title = re.search(r'<div class="title">(.*?)</div>', text, re.S)
            for name in named_span.findall(text):
                targets = model.pages.get(name)
                if targets and len(targets) == 1:
                    guides[next(iter(targets))][(page, title.group(1).strip() if title else page)] += 1
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)


def link_guides(html_dir, guides):
    """Puts on each class page a line that leads to the guide pages that name the class: first the guide of its
    family (docs/tree.md for a header in qelui/controls/tree/), then those that name it most."""
    most_guides = 3
    family_of = re.compile(r"#include &lt;(?:<a\b[^>]*>)?qelui/[^/]+/([^/]+)/")
    for page, counts in sorted(guides.items()):
        path = os.path.join(html_dir, page)
        if not page.startswith(("class", "struct", "union")) or not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as stream:
            text = stream.read()
        family = family_of.search(text)
        family_page = f"md_docs_{family.group(1)}.html" if family else None
        ranked = sorted(counts.items(), key=lambda item: (item[0][0] != family_page, -item[1], item[0][0]))
        links = ", ".join(f'<a class="el" href="{guide}">{title}</a>' for (guide, title), _ in ranked[:most_guides])
        line = f'<p class="guide">Guide: {links}</p>\n'
        text = text.replace('<div class="contents">\n', '<div class="contents">\n' + line, 1)
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)


def check_markup(html_dir, problems):
    """Doxygen writes the end of a comment inside a Markdown code block, such as the `*/` of `/*recursive=*/true`,
    as a joiner that the page then shows as text; such an example is written between \\code and \\endcode."""
    for page in sorted(glob.glob(os.path.join(html_dir, "*.html"))):
        with open(page, encoding="utf-8", errors="replace") as stream:
            if "&amp;zwj;" in stream.read():
                problems.append(f"{os.path.relpath(page, html_dir)}: a code example shows a literal &zwj;; write it "
                                "between \\code and \\endcode")


HEADING = re.compile(r'<h[1-6]><a class="anchor" id="([^"]+)"></a>(.*?)</h[1-6]>', re.S)


def heading_anchors(text):
    """The anchors of a guide page's headings, by the names that a link to the page's Markdown file uses for them:
    the heading in small letters, without punctuation, words joined by hyphens."""
    anchors = {}
    for anchor, heading in HEADING.findall(text):
        words = re.sub(r"[^\w\- ]", "", html.unescape(re.sub(r"<[^>]+>", "", heading)).strip().lower())
        anchors.setdefault(words.replace(" ", "-"), anchor)
    return anchors


def page_of_guide(root, html_dir, markdown):
    """The page of the reference that a guide page or the README became, if it is one."""
    if os.path.normpath(markdown) == os.path.join(root, "README.md"):
        return os.path.join(html_dir, "index.html")
    if os.path.dirname(os.path.normpath(markdown)) == os.path.join(root, "docs") and markdown.endswith(".md"):
        page = os.path.join(html_dir, "md_docs_" + re.sub(r"[^A-Za-z0-9]", "_", os.path.basename(markdown)[:-3]))
        return page + ".html" if os.path.exists(page + ".html") else None
    return None


def check_links(root, html_dir, problems):
    """Every relative link of every page reaches a file, and its anchor, if it has one, is on that page. A guide
    page's link to a file of the checkout is pointed at that file."""
    parsed = {}

    def parse(path):
        if path not in parsed:
            with open(path, encoding="utf-8", errors="replace") as stream:
                parsed[path] = Links(stream.read())
        return parsed[path]

    for page in sorted(glob.glob(os.path.join(html_dir, "**", "*.html"), recursive=True)):
        source = source_of_page(root, os.path.relpath(page, html_dir))
        rewritten = {}
        removed = set()
        links = parse(page)
        for offset, link in links.links:
            target = urllib.parse.urlsplit(html.unescape(link))
            if target.scheme or target.netloc or link.startswith("javascript:"):
                continue
            file = os.path.normpath(os.path.join(os.path.dirname(page), urllib.parse.unquote(target.path))) \
                if target.path else page
            if not os.path.exists(file):
                in_checkout = source and os.path.join(os.path.dirname(source), urllib.parse.unquote(target.path))
                guide = in_checkout and page_of_guide(root, html_dir, in_checkout)
                if guide:
                    # A link to a heading of another guide page, which doxygen leaves as it is.
                    anchor = heading_anchors(parse(guide).text).get(target.fragment) if target.fragment else ""
                    if anchor is None:
                        where = os.path.relpath(source, root)
                        problems.append(f"{where}: no heading #{target.fragment} in {os.path.relpath(in_checkout, root)}")
                        continue
                    rewritten[link] = os.path.relpath(guide, os.path.dirname(page)) + (f"#{anchor}" if anchor else "")
                    continue
                if in_checkout and os.path.exists(in_checkout):
                    rewritten[link] = os.path.relpath(in_checkout, os.path.dirname(page))
                    continue
                where = os.path.relpath(source, root) if source else os.path.relpath(page, html_dir)
                problems.append(f"{where}:{links.line_of(offset)}: broken link {link}")
                continue
            if target.fragment and file.endswith(".html") and target.fragment not in parse(file).anchors:
                if file == page and link in links.summary_links:
                    removed.add(link)  # doxygen indexes a section of nested classes that are all private
                    continue
                where = os.path.relpath(source, root) if source else os.path.relpath(page, html_dir)
                problems.append(f"{where}:{links.line_of(offset)}: no anchor #{target.fragment} in "
                                f"{os.path.relpath(file, html_dir)}")
        if rewritten or removed:
            with open(page, encoding="utf-8") as stream:
                text = stream.read()
            for old, new in rewritten.items():
                text = text.replace(f'href="{old}"', f'href="{html.escape(new)}"')
            for link in removed:
                text = re.sub(rf'<a href="{re.escape(link)}">[^<]*</a>( &#124;)?\n?', "", text)
            with open(page, "w", encoding="utf-8") as stream:
                stream.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("output")
    parser.add_argument("--pages", action="store_true")
    parser.add_argument("--list", required=True)
    parser.add_argument("--pending", nargs="*", default=[])
    args = parser.parse_args()
    html_dir = os.path.join(args.output, "html")

    model = Model(os.path.join(args.output, "xml"))
    problems = []
    if args.pages:
        guides = collections.defaultdict(collections.Counter)
        link_names(args.root, html_dir, model, problems, guides)
        link_guides(html_dir, guides)
    check_markup(html_dir, problems)
    check_links(args.root, html_dir, problems)

    by_module = collections.Counter(module for module, *_ in model.undocumented)
    with open(args.list, "w", encoding="utf-8") as stream:
        for module, file, line, what in sorted(model.undocumented):
            stream.write(f"{file}:{line}: no comment: {what}\n")
    for module in sorted(model.counted):
        note = " (pending)" if module in args.pending else ""
        print(f"{module:12} {by_module[module]:5} of {model.counted[module]:5} without a comment{note}",
              file=sys.stderr)
    for problem in problems:
        print(problem, file=sys.stderr)
    failing = sum(count for module, count in by_module.items() if module not in args.pending)
    if model.undocumented:
        print(f"{len(model.undocumented)} public classes and operations have no comment, {failing} of them outside "
              f"the pending modules; the list is in {args.list}", file=sys.stderr)
    return 1 if problems or failing else 0


if __name__ == "__main__":
    sys.exit(main())
