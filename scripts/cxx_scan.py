"""Reading C++ sources the way the project's scans need: comments and
literals blanked (offsets kept), brackets matched, argument lists split,
and the functions a file defines with their parameters and bodies."""
import re


def strip_code(text):
    """The text with comments and literals blanked, offsets kept."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [ch if ch == "\n" else " " for ch in text[i:j]]
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i)
            delim = ")" + text[i + 2 : k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out[i:j] = [ch if ch == "\n" else " " for ch in text[i:j]]
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out[i + 1 : j - 1] = " " * max(0, j - 1 - (i + 1))
            i = j
        else:
            i += 1
    return "".join(out)


def match_close(code, i, open_ch, close_ch, others="({["):
    """The index just past the bracket that closes the one at i."""
    pairs = {"(": ")", "[": "]", "{": "}", "<": ">"}
    stack = [close_ch]
    j = i + 1
    n = len(code)
    while j < n and stack:
        ch = code[j]
        if ch in others or ch == open_ch:
            stack.append(pairs[ch])
        elif ch == stack[-1]:
            stack.pop()
        elif ch in ")]}" and open_ch == "<":
            return None  # a comparison, not a template argument list
        j += 1
    return j if not stack else None


def split_args(s, angle):
    """Top-level comma-separated parts of s. Outside template parameter lists
    a `<` opens a template argument list only right after a name and when it
    closes before the enclosing bracket does (else it is a comparison)."""
    parts, depth, cur = [], 0, []
    i = 0
    while i < len(s):
        ch = s[i]
        if ch == "<" and not angle and i > 0 and (s[i - 1].isalnum() or s[i - 1] == "_"):
            close = match_close(s, i, "<", ">", "([{<")
            if close is not None:
                cur.append(s[i:close])
                i = close
                continue
        if ch in "([{" or (angle and ch == "<"):
            depth += 1
        elif ch in ")]}" or (angle and ch == ">"):
            depth -= 1
        if ch == "," and depth == 0:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
        i += 1
    last = "".join(cur).strip()
    if last or parts:
        parts.append(last)
    return parts


def param_names(params, angle):
    """(name, default text or None) of each declared parameter."""
    out = []
    for p in split_args(params, angle):
        if not p or p == "void":
            continue
        decl, _, default = p.partition("=")
        decl, default = decl.strip(), (default.strip() or None)
        m = re.search(r"(\w+)\s*(\[[^\]]*\])?\s*$", decl)
        out.append((m.group(1) if m else "", default))
    return out


class Function:
    def __init__(self, path, name, tparams, fparams, body_start, body_end, line):
        self.path, self.name, self.tparams, self.fparams = path, name, tparams, fparams
        self.body_start, self.body_end, self.line = body_start, body_end, line
        self.calls = None  # filled by Source.calls_of
        self.result_type = ""  # the declared type of the result, specifiers dropped


HEAD_STOP = re.compile(r"[;{}]")
KEYWORD_HEAD = re.compile(r"\b(namespace|struct|class|enum|union)\b")
CONTROL = {"if", "for", "while", "switch", "return", "sizeof", "catch", "alignof", "decltype"}


class Source:
    def __init__(self, path):
        self.path = path
        self.text = path.read_text()
        self.code = strip_code(self.text)
        self.line_starts = [0]
        for m in re.finditer("\n", self.text):
            self.line_starts.append(m.end())
        self.lines = self.text.split("\n")
        self.functions = []
        self.records = []  # the brace ranges of structs and classes
        self.includes = re.findall(r'#include\s+"([^"]+)"', self.text)
        self.find_functions()
        for f in self.functions:
            f.member = any(a < f.body_start < b for a, b in self.records)

    def line_of(self, offset):
        lo, hi = 0, len(self.line_starts)
        while lo + 1 < hi:
            mid = (lo + hi) // 2
            if self.line_starts[mid] <= offset:
                lo = mid
            else:
                hi = mid
        return lo + 1

    def find_functions(self):
        """Functions defined at namespace scope or in a record, by their bodies."""
        code = self.code
        i, n, head_start = 0, len(code), 0
        while i < n:
            ch = code[i]
            if ch == "#":  # a preprocessor line
                j = code.find("\n", i)
                i = n if j < 0 else j
                head_start = i
                continue
            if ch in ";}":
                i += 1
                head_start = i
                continue
            if ch != "{":
                i += 1
                continue
            head = code[head_start:i]
            if head.count("(") > head.count(")"):  # a braced default argument
                i = match_close(code, i, "{", "}", "([{") or n
                continue
            # Namespaces and records: their functions are looked for inside.
            record = re.match(r"\s*(template\s*<.*>\s*)?(struct|class|union|enum)\b[^=(]*$", head, re.S)
            if record or re.search(r"\bnamespace\b|extern\s*\"", head) or re.fullmatch(r"\s*extern\s*", head):
                if record:
                    self.records.append((i, match_close(code, i, "{", "}", "([{") or n))
                i += 1
                head_start = i
                continue
            end = match_close(code, i, "{", "}", "([{")
            end = n if end is None else end
            self.add_function(head, head_start, i, end)
            i = end
            head_start = i

    def add_function(self, head, head_start, body_open, body_end):
        h = re.sub(r"\[\[.*?\]\]", " ", head)
        tparams = []
        m = re.match(r"\s*template\s*<", h)
        if m:
            close = match_close(h, m.end() - 1, "<", ">", "([{<")
            if close is None:
                return
            tparams = param_names(h[m.end() : close - 1], True)
            h = h[close:]
        if KEYWORD_HEAD.match(h.strip()) or "=" in h.split("(", 1)[0]:
            return
        m = re.search(r"(operator\s*\S+|~?\w+)\s*\(", h)
        if not m or m.group(1) in CONTROL:
            return
        open_paren = m.end() - 1
        close = match_close(h, open_paren, "(", ")")
        if close is None:
            return
        rest = h[close:].strip()
        if rest and not re.fullmatch(r"(const|noexcept|override|final|->[^;]*|\s)*", rest):
            return
        fparams = param_names(h[open_paren + 1 : close - 1], False)
        line = self.line_of(head_start + len(head) - len(head.lstrip()))
        fn = Function(self, m.group(1), tparams, fparams, body_open, body_end, line)
        fn.result_type = re.sub(r"\b(static|inline|constexpr|consteval|extern|friend|virtual)\b", " ", h[: m.start()])
        fn.result_type = " ".join(fn.result_type.split())
        self.functions.append(fn)

CALL = re.compile(r"(?<![\w])((?:\w+::)*)(\w+)\s*(<|\()")


def calls_in(src, fn, known):
    """(name, template args or None, function args, line) of each call in fn's
    body to a name in `known`, outermost first."""
    code = src.code
    out = []
    i = fn.body_start + 1
    while True:
        m = CALL.search(code, i, fn.body_end)
        if not m:
            break
        name = m.group(2)
        i = m.end(2)
        if name not in known:
            continue
        targs = None
        j = m.end() - 1
        if code[j] == "<":
            close = match_close(code, j, "<", ">", "([{<")
            if close is None:
                continue
            targs = split_args(code[j + 1 : close - 1], True)
            j = close
            while j < fn.body_end and code[j].isspace():
                j += 1
            if j >= fn.body_end or code[j] != "(":
                continue
        close = match_close(code, j, "(", ")")
        if close is None:
            continue
        fargs = split_args(code[j + 1 : close - 1], False)
        member = code[max(0, m.start() - 2) : m.start()].endswith((".", "->")) and not m.group(1)
        out.append((name, targs, fargs, src.line_of(m.start(2)), m.start(2), member))
    return out
