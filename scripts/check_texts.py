#!/usr/bin/env python3
"""Finds UI text indexes written as numbers in the program's code.

Every text the code shows is fetched by a named index (files/textindexes.h, written by
resources/text/make_trad.py from resources/text/names.txt). This check follows the ways an index
reaches CGTTranslate::GetGTWord and reports every number on them:
  - the index argument of GetGTWord and of every function or lambda that passes one of its int
    parameters on to it (found by the check, like the one that keeps a caption for later),
    ternaries and ranges included (a name plus an offset is fine: TxtSunday + day);
  - the values given to what those arguments read: local variables, members, constants, lists
    walked by a range-for and tables of indexes (a column of a table of structs or pairs);
  - the return values of functions whose result is passed as an index.
It also reports names of the names file that no code uses. Tests are not checked (they may keep
numbers). Exit code 1 when something is found.

Usage: scripts/check_texts.py [ROOT]      checks the tree (the repository by default)
       scripts/check_texts.py --self-test  shows the check finding planted numbers
"""

import os
import re
import sys
import tempfile

NAMES_FILE = "resources/text/names.txt"
GENERATED = "files/textindexes.h"
SKIPPED_DIRS = {"build", ".git", "tests"}
SOURCE_SUFFIXES = (".cpp", ".h")
NAME = re.compile(r"Txt[A-Z]\w*")
IDENT = re.compile(r"[A-Za-z_]\w*")
LITERAL = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)[uUlL]*(?![\w.])")
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof",
            "static_assert", "new", "delete", "throw", "case", "else", "do", "operator"}
INT_PARAM = re.compile(r"^(const\s+)?(unsigned\s+)?(int|qsizetype|size_t|long)\s*&?\s*([A-Za-z_]\w*)"
                       r"(\s*=.*)?$", re.S)
QUALIFIERS = re.compile(r"\s*(const|override|noexcept|mutable|final|->\s*[\w:<>,*& ]+?(?=\s*\{))\b")


NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|\bR"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'
                      r"(?<![0-9A-Fa-f])'(?:\\.|[^'\\\n])*'|^[ \t]*#(?:\\\n|[^\n])*", re.S | re.M)


def blank(text):
    """The code with comments, strings, character literals and preprocessor lines turned into
    spaces (line breaks kept, so positions and line numbers stay)."""
    return NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def match_close(code, pos):
    """Index of the bracket closing the one at pos, or -1."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for k in range(pos, len(code)):
        c = code[k]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return k
    return -1


def split_top(text, seps=","):
    """Pieces of text between separators outside brackets, with their offsets."""
    parts, depth, start = [], 0, 0
    for k, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c in seps and depth == 0:
            parts.append((start, text[start:k]))
            start = k + 1
    parts.append((start, text[start:]))
    return parts


class Definition:
    def __init__(self, name, lambda_, params, span, body, path):
        self.name, self.lambda_, self.params, self.span, self.body, self.path = name, lambda_, params, span, body, path


class Source:
    def __init__(self, root, rel):
        self.rel = rel
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            self.code = blank(f.read())
        self.defs = list(find_definitions(self.code, rel))

    def file_local(self, pos):
        """Whether a definition at pos is static or inside an unnamed namespace."""
        for m in re.finditer(r"\bnamespace\s*\{", self.code):
            close = match_close(self.code, m.end() - 1)
            if m.start() < pos < close:
                return True
        start = self.code.rfind("\n", 0, pos)
        head = self.code[start + 1:pos]
        return re.search(r"(^|\s)static\s", head) is not None and "::" not in head

    def line(self, pos):
        return self.code.count("\n", 0, pos) + 1

    def enclosing(self, pos):
        """The innermost definition whose parameters or body hold pos."""
        best = None
        for d in self.defs:
            if d.span[0] <= pos < d.span[1] and (best is None or d.span[0] >= best.span[0]):
                best = d
        return best


def find_definitions(code, path):
    """Functions, constructors and named lambdas that have a body: their name and int parameters."""
    for m in re.finditer(r"\(", code):
        p = m.start()
        k = p - 1
        while k >= 0 and code[k].isspace():
            k -= 1
        lambda_ = False
        if k >= 0 and code[k] == "]":
            depth, j = 0, k
            while j >= 0:
                if code[j] == "]":
                    depth += 1
                elif code[j] == "[":
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            before = code[max(0, j - 200):j].rstrip()
            named = re.search(r"([A-Za-z_]\w*)\s*=$", before)
            name, lambda_ = (named.group(1) if named else None), True
        else:
            j = k
            while j >= 0 and (code[j].isalnum() or code[j] == "_"):
                j -= 1
            name = code[j + 1:k + 1]
            if not name or not (name[0].isalpha() or name[0] == "_") or name in KEYWORDS:
                continue
            # An item of an initialiser list is no definition: "...) : Base(a), m_x(b) {".
            before = code[max(0, j - 300):j + 1].rstrip()
            while before.endswith("::"):
                before = before[:-2].rstrip()
                before = before[:len(before) - len(re.search(r"\w*$", before).group(0))].rstrip()
            if before.endswith(",") or (before.endswith(":") and not before.endswith("::") and
                                        not re.search(r"\b(public|protected|private|slots|signals|Q_SLOTS)\s*:$",
                                                      before)):
                continue
        close = match_close(code, p)
        if close < 0:
            continue
        q = close + 1
        while True:
            qm = QUALIFIERS.match(code, q)
            if not qm:
                break
            q = qm.end()
        while q < len(code) and code[q].isspace():
            q += 1
        if q < len(code) and code[q] == ":" and not lambda_ and code[q + 1:q + 2] != ":":
            # A constructor's initialiser list: items up to the body.
            q += 1
            while True:
                im = re.compile(r"\s*[\w:<>]+\s*").match(code, q)
                if not im or im.end() >= len(code) or code[im.end()] not in "({":
                    q = -1
                    break
                end = match_close(code, im.end())
                if end < 0:
                    q = -1
                    break
                q = end + 1
                while q < len(code) and code[q].isspace():
                    q += 1
                if q < len(code) and code[q] == ",":
                    q += 1
                    continue
                break
            if q < 0:
                continue
        if q >= len(code) or code[q] != "{":
            continue
        body_end = match_close(code, q)
        if body_end < 0:
            continue
        params = []
        for _, piece in split_top(code[p + 1:close]):
            pm = INT_PARAM.match(piece.strip())
            params.append(pm.group(4) if pm else None)
        yield Definition(name, lambda_, params, (p, body_end + 1), (q, body_end + 1), path)


class Checker:
    def __init__(self, root):
        self.root = root
        self.sources = {}
        for folder, dirs, files in os.walk(root):
            rel_folder = os.path.relpath(folder, root)
            dirs[:] = sorted(d for d in dirs if not (rel_folder == "." and d in SKIPPED_DIRS))
            for f in sorted(files):
                rel = os.path.normpath(os.path.join(rel_folder, f))
                if f.endswith(SOURCE_SUFFIXES) and rel != GENERATED:
                    self.sources[rel] = Source(root, rel)
        self.headers_text = "\n".join(s.code for r, s in self.sources.items() if r.endswith(".h"))
        # Sinks: functions that take a text index, by name: {(name, scope): {positions}}, where
        # scope is None for functions declared in a header and the file otherwise.
        self.sinks = {("GetGTWord", None): {0}}
        self.findings = set()
        self.seen = set()
        self.calls_scanned = set()

    def report(self, src, pos, what):
        self.findings.add((src.rel, src.line(pos), what))

    # --- text expressions -----------------------------------------------------------------------

    def expression(self, src, pos, expr):
        """An expression whose value is used as a text index, found at pos in src."""
        key = (src.rel, pos, expr)
        if key in self.seen:
            return
        self.seen.add(key)
        stripped = expr.strip()
        if not stripped or INT_PARAM.match(stripped):
            return  # a parameter declaration, not a value
        # Ternaries: the condition chooses, the branches are the indexes.
        parts = split_top(expr, "?")
        if len(parts) > 1:
            rest_off, rest = parts[1][0], "?".join(p for _, p in parts[1:])
            branches = split_top(rest, ":")
            # "a ? b : c ? d : e" splits into b and everything after the first colon.
            first_off, first = branches[0]
            self.expression(src, pos + rest_off + first_off, first)
            colon = rest_off + len(first) + 1
            self.expression(src, pos + colon, rest[len(first) + 1:])
            return
        # A name or a table entry plus an offset: only the first term is an index.
        term_off, term = split_top(expr, "+-")[0]
        if term.strip().startswith("(") and term.strip().endswith(")"):
            inner = term.strip()
            self.expression(src, pos + term_off + term.find("(") + 1, inner[1:-1])
            return
        self.literals(src, pos + term_off, term)
        self.carriers(src, pos + term_off, term)

    def literals(self, src, pos, term):
        cleaned = re.sub(r"\[[^\]]*\]", lambda m: " " * len(m.group(0)), term)
        cleaned = self.strip_call_args(cleaned)
        for m in LITERAL.finditer(cleaned):
            self.report(src, pos + m.start(), "text index %s written as a number" % m.group(1))

    @staticmethod
    def strip_call_args(text):
        out = list(text)
        for m in re.finditer(r"[A-Za-z_]\w*\s*\(", text):
            close = match_close(text, m.end() - 1)
            if close > 0:
                for k in range(m.end(), close):
                    out[k] = " "
        return "".join(out)

    def carriers(self, src, pos, term):
        t = term.strip()
        off = pos + term.find(t[:1]) if t else pos
        if not t or NAME.fullmatch(t):
            return
        call = re.fullmatch(r"(?:[A-Za-z_]\w*\s*::\s*)*([A-Za-z_]\w*)\s*\((.*)\)", t, re.S)
        if call:
            self.returns_of(src, call.group(1))
            return
        # a, a.b, a->b, a[i], a[i].b, this->a
        path = re.fullmatch(r"(?:this\s*->\s*)?([A-Za-z_]\w*)\s*((?:\[[^\]]*\]\s*)*)(?:(?:\.|->)\s*([A-Za-z_]\w*))?", t)
        if not path:
            return
        var, subscript, field = path.group(1), bool(path.group(2)), path.group(3)
        if NAME.fullmatch(var) or var in ("true", "false", "nullptr"):
            return
        scope = src.enclosing(off)
        if scope and not subscript and not field and var in scope.params:
            self.add_sink(scope, scope.params.index(var))
            return
        local = scope is not None and self.declared_in(src.code[scope.body[0]:off], var)
        region = scope.body if local else (0, len(src.code))
        self.values_of(src, var, field, region)

    @staticmethod
    def declared_in(text, var):
        return re.search(r"[\w>&*\]]\s+&?%s\s*(?:[=({\[;:]|$)" % re.escape(var), text) is not None or \
            re.search(r"\[[^\]]*\b%s\b[^\]]*\]\s*:" % re.escape(var), text) is not None

    def values_of(self, src, var, field, region, column=None):
        """Checks every value the code gives to var (or to var's field, or to a column of its rows)
        inside region."""
        code = src.code
        a, b = region
        v = re.escape(var)
        # for (int text : {1, 2}) / for (const Def& def : defs) / for (auto& [a, text] : table)
        for m in re.finditer(r"\bfor\s*\(", code[a:b]):
            start = a + m.end() - 1
            close = match_close(code, start)
            if close < 0:
                continue
            head = code[start + 1:close]
            pieces = split_top(head, ":")
            if len(pieces) != 2:
                continue
            decl, rng = pieces[0][1], pieces[1][1]
            rng_off = start + 1 + pieces[1][0]
            binding = re.search(r"\[([^\]]*)\]\s*$", decl)
            bound = None
            if binding:
                names = [n.strip() for n in binding.group(1).split(",")]
                if var not in names:
                    continue
                bound = names.index(var)
            elif not re.search(r"\b%s\s*$" % v, decl):
                continue
            r = rng.strip()
            r_off = rng_off + rng.find(r[:1])
            if r.startswith("{"):
                self.table(src, r_off, r, bound if field is None else None, field)
            elif IDENT.fullmatch(r):
                self.values_of(src, r, field, (0, len(code)) if not self.is_local(src, r_off, r) else
                               src.enclosing(r_off).body, column=bound)
        # var = value;  var[n] = {...};  var{...}  var(...) in an initialiser list;  var << value
        for m in re.finditer(r"\b%s\s*((?:\[[^\]]*\]\s*)*)(=(?!=)|\{|<<)" % v, code[a:b]):
            start = a + m.start()
            if code[start - 1:start] in (".",) or code[max(0, start - 2):start] == "->":
                continue
            op = m.group(2)
            after = a + m.end()
            if op == "{":
                close = match_close(code, after - 1)
                if close > 0:
                    self.table(src, after - 1, code[after - 1:close + 1], column, field)
                continue
            while after < len(code) and code[after].isspace():
                after += 1
            if code[after:after + 1] == "{":
                close = match_close(code, after)
                if close > 0:
                    self.table(src, after, code[after:close + 1], column, field)
                continue
            end = self.statement_end(code, after)
            if field is None:
                self.expression(src, after, code[after:end])
        if field:
            for m in re.finditer(r"\b%s\s*(?:\[[^\]]*\]\s*)*(?:\.|->)\s*%s\s*=(?!=)" % (v, re.escape(field)),
                                 code[a:b]):
                after = a + m.end()
                self.expression(src, after, code[after:self.statement_end(code, after)])
        # : member(value), member(value)  and  var.append(value) / push_back / insert
        for m in re.finditer(r"(?:[:,]\s*)\b%s\s*\(" % v, code[a:b]):
            open_ = a + m.end() - 1
            close = match_close(code, open_)
            if close > 0 and field is None:
                self.expression(src, open_ + 1, code[open_ + 1:close])
        for m in re.finditer(r"\b%s\s*(?:\.|->)\s*(?:append|push_back|insert|prepend|fill)\s*\(" % v, code[a:b]):
            open_ = a + m.end() - 1
            close = match_close(code, open_)
            if close > 0 and field is None:
                for off, piece in split_top(code[open_ + 1:close]):
                    self.expression(src, open_ + 1 + off, piece)

    def is_local(self, src, pos, var):
        scope = src.enclosing(pos)
        return scope is not None and self.declared_in(src.code[scope.body[0]:pos], var)

    @staticmethod
    def statement_end(code, pos):
        depth = 0
        for k in range(pos, len(code)):
            c = code[k]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                if depth == 0:
                    return k
                depth -= 1
            elif c in ";," and depth == 0:
                return k
        return len(code)

    def table(self, src, pos, braced, column, field):
        """The entries of a braced initialiser that are text indexes: every entry of a flat list,
        or one column of a list of rows (by position, or by a struct field's position)."""
        if field is not None:
            column = self.field_index(src, field)
            if column is None:
                return
        for off, row in split_top(braced[1:-1]):
            r = row.strip()
            if not r:
                continue
            r_off = pos + 1 + off + row.find(r[:1])
            if r.startswith("{") and column is not None:
                cells = split_top(r[1:-1])
                if column < len(cells):
                    c_off, cell = cells[column]
                    self.expression(src, r_off + 1 + c_off, cell)
            elif r.startswith("{"):
                self.table(src, r_off, r, None, None)
            else:
                self.expression(src, r_off, row.strip())

    def field_index(self, src, field):
        for text in (src.code, self.headers_text):
            for m in re.finditer(r"\b(?:struct|class)\s+\w*\s*\{", text):
                close = match_close(text, m.end() - 1)
                body = text[m.end():close]
                members = [s for s in body.split(";") if s.strip() and "(" not in s]
                for k, decl in enumerate(members):
                    if re.search(r"\b%s\s*(\[[^\]]*\])?\s*(=.*)?$" % re.escape(field), decl.strip(), re.S):
                        return k
        return None

    def returns_of(self, src, name):
        here = [d for d in src.defs if d.name == name and not d.lambda_]
        for other in [src] if here else self.sources.values():
            for d in other.defs:
                if d.name == name and not d.lambda_:
                    body = other.code[d.body[0]:d.body[1]]
                    for m in re.finditer(r"\breturn\b", body):
                        start = d.body[0] + m.end()
                        self.expression(other, start, other.code[start:self.statement_end(other.code, start)])

    # --- sinks ----------------------------------------------------------------------------------

    def add_sink(self, definition, position):
        if definition.name is None:
            return
        # Lambdas, static functions and those of an unnamed namespace are called from their file only.
        src = self.sources[definition.path]
        global_ = not definition.lambda_ and not src.file_local(definition.span[0])
        key = (definition.name, None if global_ else definition.path)
        positions = self.sinks.setdefault(key, set())
        if position not in positions:
            positions.add(position)
            self.scan_calls(key, position)

    def scan_calls(self, key, position):
        name, scope = key
        files = [self.sources[scope]] if scope else self.sources.values()
        call = re.compile(r"\b%s\s*\(" % re.escape(name))
        for src in files:
            for m in call.finditer(src.code):
                if scope and src.code[:m.start()].rstrip()[-1:] in (".", ">", ":"):
                    continue  # a member of something else with the same name
                open_ = m.end() - 1
                if any(d.span[0] == open_ for d in src.defs):
                    continue  # the definition itself
                close = match_close(src.code, open_)
                if close < 0:
                    continue
                args = split_top(src.code[open_ + 1:close])
                if position < len(args):
                    off, arg = args[position]
                    self.expression(src, open_ + 1 + off, arg)

    def run(self):
        for key, positions in list(self.sinks.items()):
            for position in sorted(positions):
                self.scan_calls(key, position)
        self.unused_names()
        return sorted(self.findings)

    def unused_names(self):
        path = os.path.join(self.root, NAMES_FILE)
        if not os.path.exists(path):
            return
        used = set()
        for src in self.sources.values():
            used.update(NAME.findall(src.code))
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                index, _, name = line.rstrip("\n").partition("\t")
                if name and name not in used:
                    self.findings.add((NAMES_FILE, number, "%s (%s) is used by no code" % (name, index)))


def check(root):
    return Checker(root).run()


def main(argv):
    if argv[1:2] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    findings = check(os.path.abspath(root))
    for rel, line, what in findings:
        print("%s:%d: %s" % (rel, line, what))
    if findings:
        print("Name them in %s and run resources/text/make_trad.py." % NAMES_FILE)
    return 1 if findings else 0


# --- self-test: planted numbers, each of which the check must find, beside code it must accept ----

PLANTS = {
    "direct": 'QString a() { return CGTTranslate::GetGTWord(69); }',
    "ternary": 'QString a(bool on) { return CGTTranslate::GetGTWord(on ? TxtStop : 333); }',
    "range": 'QString a(int d) { return CGTTranslate::GetGTWord(197 + d); }',
    "helper": 'QString Label(int text) { return CGTTranslate::GetGTWord(text) + ":"; }\n'
              'QString a() { return Label(34); }',
    "lambda": 'void a() {\n const auto make = [this](const char* icon, int text, void (A::*slot)()) {\n'
              '  return new QAction(icon, CGTTranslate::GetGTWord(text)); };\n'
              ' make("x", 53, &A::Copy); }',
    "local": 'QString a(bool on) { const int word = on ? 275 : TxtDisconnected;\n'
             ' return CGTTranslate::GetGTWord(word); }',
    "flat table": 'const int kTexts[3] = {TxtDefault, 170, TxtStartWithLastScene};\n'
                  'QString a(int i) { return CGTTranslate::GetGTWord(kTexts[i]); }',
    "struct column": 'struct Kind { int nKind; const char* pIcon; int nText; };\n'
                     'const Kind kKinds[] = {{7, "a", TxtGradient}, {8, "b", 237}};\n'
                     'QString a(int i) { return CGTTranslate::GetGTWord(kKinds[i].nText); }',
    "range-for": 'void a(QComboBox* c) { for (int text : {TxtSinus, 211}) c->addItem(CGTTranslate::GetGTWord(text)); }',
    "pairs": 'void a() { const std::pair<QAction*, int> tips[] = {{1, TxtAdd}, {2, 42}};\n'
             ' for (const auto& [action, text] : tips) action->setToolTip(CGTTranslate::GetGTWord(text)); }',
    "rows walked": 'void a() { struct Def { int text; const char* icon; };\n'
                   ' static const Def defs[2] = {{TxtAdd, "a"}, {50, "b"}};\n'
                   ' for (const Def& def : defs) f(CGTTranslate::GetGTWord(def.text)); }',
    "kept for later": 'CFader::CFader(int caption, QWidget* parent) : CPane(parent), m_nCaption(caption) {}\n'
                      'void CFader::Update() { title = CGTTranslate::GetGTWord(m_nCaption); }\n'
                      'CDimmer::CDimmer() : CFader(143, nullptr) {}',
    "returned": 'int TitleOf(int kind) { if (kind) return TxtLines; return 123; }\n'
                'QString a(int k) { return CGTTranslate::GetGTWord(TitleOf(k)); }',
}
CLEAN = '''
// GetGTWord(12) in a comment and "GetGTWord(13)" in a string are not code.
const int kSizes[3] = {160, 80, 40};
QString a(int day, int language, int i) {
    QString s = CGTTranslate::GetGTWord(TxtSunday + day) + CGTTranslate::GetGTWord(TxtError, 0);
    s += CGTTranslate::GetGTWord(TxtName, language) + CGTTranslate::GetGTWord(kTexts[2]);
    for (int n = 0; n < 9; ++n)
        s += CGTTranslate::GetGTWord(TxtManualInstall + n);
    const int word = i > 2 ? TxtConnected : TxtDisconnected;
    return s + CGTTranslate::GetGTWord(word) + QString::number(kSizes[i] + 7);
}
const int kTexts[3] = {TxtDefault, TxtStartWithFirstScene, TxtStartWithLastScene};
namespace
{
QString Label(int text) { return CGTTranslate::GetGTWord(text) + " :"; }
}
QString b() { return Label(TxtName); }
'''
# Another file's functions of the same names as the helpers above take numbers that are no texts.
CLEAN_OTHER = '''
QString c(CPainter& painter, QTableWidget* table) {
    return Label(2) + painter.Label(3) + table->item(4, 5)->text();
}
'''
NAMES = "0\tTxtName\n69\tTxtError\n70\tTxtNeverUsed\n"


def self_test():
    failed = []
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "app"))
        os.makedirs(os.path.join(root, os.path.dirname(NAMES_FILE)))
        with open(os.path.join(root, NAMES_FILE), "w") as f:
            f.write(NAMES)
        with open(os.path.join(root, "app", "clean.cpp"), "w") as f:
            f.write(CLEAN)
        with open(os.path.join(root, "app", "other.cpp"), "w") as f:
            f.write(CLEAN_OTHER)
        clean = check(root)
        expected_clean = [(NAMES_FILE, 3, "TxtNeverUsed (70) is used by no code")]
        if clean != expected_clean:
            failed.append("clean code: %s" % clean)
        for number, (what, code) in enumerate(PLANTS.items()):
            folder = os.path.join(root, "p%d" % number)
            os.makedirs(folder)
            with open(os.path.join(folder, "plant.cpp"), "w") as f:
                f.write(code + "\n")
            found = [x for x in check(root) if x[0].startswith("p%d" % number)]
            os.remove(os.path.join(folder, "plant.cpp"))
            if len(found) != 1:
                failed.append("%s: expected one finding, got %s" % (what, found))
            else:
                print("%s: %s:%d: %s" % (what, *found[0]))
    for f in failed:
        print("SELF-TEST FAILED: " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
