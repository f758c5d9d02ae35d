/*
 * Turns the manifest text into a flat list with one entry per output file, gathering error
 * messages instead of stopping at the first. A line is stripped of its comment, split into words,
 * checked for kind, size and keys, and its path is searched for ranges. It is then expanded once
 * per combination of range values, where Pick chooses list elements and Substitute fills in the
 * variables. Both use the same index vector, with one position per variable, which keeps the path
 * and the values of an entry in step. A section header sets the area for the lines after it.
 */
#include "tools/assetgen/manifest.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace assetgen {

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Picture: return "picture";
        case Kind::Sheet: return "sheet";
        case Kind::Sound: return "sound";
        case Kind::Voice: return "voice";
        case Kind::Text: return "text";
    }
    return "?";
}

// Resources paths get their extension from the kind, while StreamingAssets paths already carry
// one. This name is the identity of an entry: duplicates, the cache and the cleanup all go by it,
// so changing the rule changes what counts as the same file.
std::string Entry::OutputFile() const {
    std::string dir = area == Area::Resources ? "Resources/" : "StreamingAssets/";
    // Tested before the area, so a text entry gets its ext value in both folders; without that key
    // nothing is added.
    if (kind == Kind::Text) return dir + path + Get("ext");
    if (area == Area::StreamingAssets) return dir + path;
    switch (kind) {
        case Kind::Picture:
        case Kind::Sheet: return dir + path + ".png";
        case Kind::Sound:
        case Kind::Voice: return dir + path + ".wav";
        default: return dir + path;
    }
}

namespace {

// The most files one manifest line may stand for (ranges multiply).
constexpr size_t kMaxLineEntries = 100000;

// Splits a line into words; "double quoted" parts keep their spaces.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
    std::string cur;
    // `have` tells an empty word from no word: "" in the line gives an empty token, while a run of
    // blanks gives none.
    bool inQuote = false, have = false;
    for (char c : line) {
        if (c == '"') {
            // Quotes may open in the middle of a word and are dropped themselves, so text="Cool
            // cat" becomes the single token text=Cool cat.
            inQuote = !inQuote;
            have = true;
        } else if (!inQuote && std::isspace(static_cast<unsigned char>(c))) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote) {
        err = "unclosed quote";
        return false;
    }
    if (have) out.push_back(cur);
    return true;
}

// ParseVars leaves at least one value in each variable, which the expansion loop and the modulo in
// Pick depend on.
struct Var {
    std::string name;
    std::vector<std::string> values;
};

// Finds {name=1..15} / {name=a,b,c} groups in a path.
bool ParseVars(const std::string& path, std::vector<Var>& vars, std::string& err) {
    size_t pos = 0;
    while ((pos = path.find('{', pos)) != std::string::npos) {
        size_t end = path.find('}', pos);
        if (end == std::string::npos) {
            err = "unclosed '{' in path";
            return false;
        }
        std::string body = path.substr(pos + 1, end - pos - 1);
        size_t eq = body.find('=');
        if (eq == std::string::npos || eq == 0) {
            err = "range '{" + body + "}' needs a name, as in {n=1..15}";
            return false;
        }
        Var v{body.substr(0, eq), {}};
        std::string spec = body.substr(eq + 1);
        size_t dots = spec.find("..");
        // Two dots make it a number range; anything else is read as a comma list, where a single
        // value is fine.
        if (dots != std::string::npos) {
            try {
                size_t a = 0, b = 0;
                int from = std::stoi(spec.substr(0, dots), &a);
                int to = std::stoi(spec.substr(dots + 2), &b);
                // a and b are the number of characters stoi used, so comparing them with the full
                // length refuses "1x..5". The difference is taken in long long because two extreme
                // ints could overflow it. Throwing joins this case with stoi's own exceptions.
                if (a != dots || b != spec.size() - dots - 2 || to < from ||
                    static_cast<long long>(to) - from > 10000)
                    throw 0;
                // Values are written without padding: {n=01..03} gives 1, 2 and 3.
                for (int i = from; i <= to; ++i) v.values.push_back(std::to_string(i));
            } catch (...) {
                err = "bad range '{" + body + "}'";
                return false;
            }
        } else {
            std::stringstream ss(spec);
            std::string item;
            while (std::getline(ss, item, ',')) v.values.push_back(item);
            if (v.values.empty()) {
                err = "empty list '{" + body + "}'";
                return false;
            }
        }
        // Names must differ, or a $name reference could mean either range.
        for (auto& o : vars)
            if (o.name == v.name) {
                err = "range variable '" + v.name + "' used twice";
                return false;
            }
        vars.push_back(std::move(v));
        pos = end + 1;
    }
    return true;
}

std::string Substitute(std::string s, const std::vector<Var>& vars, const std::vector<size_t>& idx) {
    // Ranges in the path first, then $var references (longest names first).
    for (size_t i = 0; i < vars.size(); ++i) {
        // The search includes the '=' so that a variable n doesn't match the group of a variable
        // named n2.
        size_t p = s.find('{' + vars[i].name + '=');
        if (p != std::string::npos) {
            size_t e = s.find('}', p);
            s.replace(p, e - p + 1, vars[i].values[idx[i]]);
        }
    }
    std::vector<size_t> order(vars.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // With variables n and name, replacing $n first would turn "$name" into the value of n
    // followed by "ame". Names of equal length can't clash, since ParseVars keeps them distinct.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return vars[a].name.size() > vars[b].name.size(); });
    for (size_t i : order) {
        std::string key = "$" + vars[i].name;
        size_t p = 0;
        while ((p = s.find(key, p)) != std::string::npos) {
            s.replace(p, key.size(), vars[i].values[idx[i]]);
            // Moves past the inserted text, so a value that itself contains the key isn't expanded
            // again, which could loop forever.
            p += vars[i].values[idx[i]].size();
        }
    }
    return s;
}

// "a|b|c" or "a|b|c@m": picks by the position of a range variable.
std::string Pick(const std::string& value, const std::vector<Var>& vars, const std::vector<size_t>& idx) {
    // Values without a '|' return untouched, so an '@' in ordinary text has no special meaning.
    if (value.find('|') == std::string::npos) return value;
    std::string list = value;
    // The first variable is the default, and it also stands in when the name after '@' matches no
    // variable.
    size_t which = 0;
    size_t at = value.rfind('@');
    if (at != std::string::npos) {
        std::string name = value.substr(at + 1);
        for (size_t i = 0; i < vars.size(); ++i)
            if (vars[i].name == name) which = i;
        list = value.substr(0, at);
    }
    std::vector<std::string> items;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, '|')) items.push_back(item);
    if (items.empty()) return std::string();
    if (vars.empty()) return value;   // kept whole: sheets pick per cell
    // The index is the position in the range, not the value. For {n=5..9} and "a|b|c", n=5 is
    // position 0 and gives a, and n=8 is position 3 and gives a again.
    return items[idx[which] % items.size()];
}

// A ".." component (or an empty one) could write outside the asset folder.
bool LeavesFolder(const std::string& path) {
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == "." || part.empty()) return true;
    // getline yields no empty part after a final '/', so "a/" passes the loop and has to be caught
    // here; "a//b" is already caught above.
    return path.empty() || path.back() == '/';
}

}  // namespace

ParseResult ParseManifest(const std::string& text) {
    ParseResult r;
    std::stringstream in(text);
    std::string line;
    int lineNo = 0;
    Area area = Area::Resources;
    // Holds output files across the whole manifest, so duplicates are found between lines and
    // sections too.
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& msg) { r.errors.push_back("line " + std::to_string(lineNo) + ": " + msg); };
        // '#' at the line start or after a blank starts a comment (colours are key=#rrggbb).
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.resize(i);
                break;
            }
        std::vector<std::string> tok;
        std::string err;
        if (!Tokenize(line, tok, err)) {
            fail(err);
            continue;
        }
        if (tok.empty()) continue;
        if (tok[0] == "[Resources]" || tok[0] == "[StreamingAssets]") {
            area = tok[0] == "[Resources]" ? Area::Resources : Area::StreamingAssets;
            if (tok.size() > 1) fail("nothing may follow " + tok[0]);
            continue;
        }
        // A template for the line: each combination copies it and fills in its own path and
        // values.
        Entry e;
        e.area = area;
        e.line = lineNo;
        static const std::map<std::string, Kind> kinds = {{"picture", Kind::Picture}, {"sheet", Kind::Sheet},
                                                          {"sound", Kind::Sound},     {"voice", Kind::Voice},
                                                          {"text", Kind::Text}};
        auto k = kinds.find(tok[0]);
        if (k == kinds.end()) {
            fail("unknown kind '" + tok[0] + "' (picture, sheet, sound, voice, text)");
            continue;
        }
        e.kind = k->second;
        if (tok.size() < 2) {
            fail("missing path");
            continue;
        }
        std::string path = tok[1];
        // An empty quoted path gets past this test, since index 0 of an empty string is the null
        // character; LeavesFolder refuses it later.
        if (path[0] == '/') {
            fail("path must be relative");
            continue;
        }
        size_t next = 2;
        bool needsSize = e.kind == Kind::Picture || e.kind == Kind::Sheet;
        if (needsSize) {
            int w = 0, h = 0;
            char x = 0;
            std::stringstream ss(tok.size() > 2 ? tok[2] : "");
            // Reads a number, one character and a number, so "256x128" gives w=256, x='x', h=128.
            // A missing word leaves the stream empty and ends in the same error.
            if (!(ss >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
                fail("a " + std::string(KindName(e.kind)) + " needs a size WxH after its path");
                continue;
            }
            e.width = w;
            e.height = h;
            next = 3;
        }
        bool ok = true;
        std::map<std::string, std::string> raw;
        for (size_t i = next; i < tok.size(); ++i) {
            size_t eq = tok[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected key=value, got '" + tok[i] + "'");
                ok = false;
                break;
            }
            // Splits at the first '=', so a value may contain more of them. When a key is
            // repeated, the last one wins.
            raw[tok[i].substr(0, eq)] = tok[i].substr(eq + 1);
        }
        if (!ok) continue;
        // operator[] adds the key when it is missing, but the line is then refused, so no entry
        // carries the empty value.
        if (e.kind == Kind::Voice && raw["text"].empty()) {
            fail("a voice needs text=\"words\"");
            continue;
        }
        if (e.kind == Kind::Sound && raw["fx"].empty()) {
            fail("a sound needs fx=TYPE");
            continue;
        }
        if (e.kind == Kind::Picture && raw["shape"].empty()) {
            fail("a picture needs shape=NAME");
            continue;
        }
        std::vector<Var> vars;
        if (!ParseVars(path, vars, err)) {
            fail(err);
            continue;
        }
        // Every combination is an entry: a line may stand for at most kMaxLineEntries files.
        size_t combinations = 1;
        // Clamping after each factor keeps many ranges from wrapping the product. Two ranges of
        // 1000 give 1000, then 1000000 cut to 100001, which is over the limit and refused.
        for (const Var& v : vars) combinations = std::min(combinations * v.values.size(), kMaxLineEntries + 1);
        if (combinations > kMaxLineEntries) {
            fail("the ranges of this line make more than " + std::to_string(kMaxLineEntries) + " entries");
            continue;
        }
        std::vector<size_t> idx(vars.size(), 0);
        std::vector<Entry> expanded;
        std::string bad;
        while (true) {
            Entry x = e;
            x.path = Substitute(path, vars, idx);
            // Pick runs before Substitute, so a chosen list element may contain $var, and a '|'
            // coming from a range value doesn't create a new list.
            for (auto& [key, val] : raw) x.values[key] = Substitute(Pick(val, vars, idx), vars, idx);
            if (bad.empty() && LeavesFolder(x.path)) bad = x.path;
            expanded.push_back(std::move(x));
            // Counts like an odometer whose first variable turns fastest: sizes 2 and 3 give
            // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). When each position has rolled over, d
            // reaches the end and the loop stops; without variables that happens after one entry.
            size_t d = 0;
            while (d < vars.size() && ++idx[d] == vars[d].values.size()) idx[d++] = 0;
            if (d == vars.size()) break;
        }
        if (!bad.empty()) {   // the whole line is refused
            fail("path may not have '..', '.' or empty parts: '" + bad + "'");
            continue;
        }
        // The first entry with a given output file is kept and later ones are reported. In
        // Resources a picture and a sheet with one path collide, as both end in .png, while a
        // picture and a sound don't.
        for (auto& x : expanded) {
            if (!seen.insert(x.OutputFile()).second) fail("duplicate entry '" + x.path + "'");
            else r.entries.push_back(std::move(x));
        }
    }
    return r;
}

}  // namespace assetgen
