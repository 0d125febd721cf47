// Evaluating a Plural-Forms expression: C's operators on unsigned numbers and n, in C's precedence.
#include "app/words/plural_rule.h"

#include <charconv>

namespace {

// A recursive descent over the text, evaluating as it goes. A parse error or a division by zero marks
// the whole expression broken; the depth limit keeps a hostile header from exhausting the stack.
class Evaluator {
 public:
  Evaluator(std::string_view text, unsigned long n) : text_(text), n_(n) {}

  // The value, or false when the text is no expression.
  bool run(unsigned long* value) {
    *value = conditional();
    skip_spaces();
    return !broken_ && at_ == text_.size();
  }

 private:
  void skip_spaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
  }
  bool take(std::string_view token) {
    skip_spaces();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  // Takes a one-character operator only when it is not the start of a longer one ("<" of "<=", "!" of "!=").
  bool take_single(char c) {
    skip_spaces();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    if (at_ + 1 < text_.size() && text_[at_ + 1] == '=' && c != '=') return false;
    if ((c == '|' || c == '&') && at_ + 1 < text_.size() && text_[at_ + 1] == c) return false;
    ++at_;
    return true;
  }
  unsigned long fail() {
    broken_ = true;
    return 0;
  }

  unsigned long conditional() {
    if (++depth_ > 64) return fail();
    const unsigned long test = logical_or();
    unsigned long result = test;
    if (take("?")) {
      const unsigned long yes = conditional();
      if (!take(":")) return fail();
      const unsigned long no = conditional();
      result = test ? yes : no;
    }
    --depth_;
    return result;
  }
  unsigned long logical_or() {
    unsigned long v = logical_and();
    while (take("||")) {
      const unsigned long r = logical_and();
      v = (v || r) ? 1 : 0;
    }
    return v;
  }
  unsigned long logical_and() {
    unsigned long v = equality();
    while (take("&&")) {
      const unsigned long r = equality();
      v = (v && r) ? 1 : 0;
    }
    return v;
  }
  unsigned long equality() {
    unsigned long v = relation();
    for (;;) {
      if (take("==")) {
        v = v == relation();
      } else if (take("!=")) {
        v = v != relation();
      } else {
        return v;
      }
    }
  }
  unsigned long relation() {
    unsigned long v = sum();
    for (;;) {
      if (take("<=")) {
        v = v <= sum();
      } else if (take(">=")) {
        v = v >= sum();
      } else if (take_single('<')) {
        v = v < sum();
      } else if (take_single('>')) {
        v = v > sum();
      } else {
        return v;
      }
    }
  }
  unsigned long sum() {
    unsigned long v = product();
    for (;;) {
      if (take("+")) {
        v += product();
      } else if (take("-")) {
        v -= product();
      } else {
        return v;
      }
    }
  }
  unsigned long product() {
    unsigned long v = unary();
    for (;;) {
      const bool times = take("*");
      const bool divide = !times && take("/");
      const bool remainder = !times && !divide && take("%");
      if (!times && !divide && !remainder) return v;
      const unsigned long r = unary();
      if (times) {
        v *= r;
      } else if (r == 0) {
        return fail();
      } else {
        v = divide ? v / r : v % r;
      }
    }
  }
  unsigned long unary() {
    if (take_single('!')) {
      if (++depth_ > 64) return fail();
      const unsigned long v = !unary();
      --depth_;
      return v;
    }
    return primary();
  }
  unsigned long primary() {
    if (take("(")) {
      const unsigned long v = conditional();
      if (!take(")")) return fail();
      return v;
    }
    skip_spaces();
    if (take("n")) return n_;
    unsigned long v = 0;
    const char* first = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), v);
    if (error != std::errc() || end == first) return fail();
    at_ += static_cast<size_t>(end - first);
    return v;
  }

  std::string_view text_;
  unsigned long n_;
  size_t at_ = 0;
  int depth_ = 0;
  bool broken_ = false;
};

// The value after "name=" up to the next ';' (or the end), or empty.
std::string_view field(std::string_view header, std::string_view name) {
  for (size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
    // "plural=" also ends "nplurals="; only a name at the start or after a separator counts.
    if (at > 0 && header[at - 1] != ' ' && header[at - 1] != ';' && header[at - 1] != '\t') continue;
    size_t start = at + name.size();
    while (start < header.size() && header[start] == ' ') ++start;
    if (start >= header.size() || header[start] != '=') continue;
    ++start;
    const size_t end = header.find(';', start);
    return header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  }
  return {};
}

}  // namespace

int PluralRule::form(unsigned long n) const {
  unsigned long value = 0;
  if (forms == 0 || !Evaluator(formula, n).run(&value) || value >= static_cast<unsigned long>(forms)) return 0;
  return static_cast<int>(value);
}

PluralRule read_plural_forms(std::string_view header) {
  PluralRule rule;
  std::string_view count = field(header, "nplurals");
  while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
  while (!count.empty() && count.back() == ' ') count.remove_suffix(1);
  int forms = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), forms);
  if (count.empty() || error != std::errc() || end != count.data() + count.size() || forms < 1 || forms > 6)
    return rule;
  rule.formula = std::string(field(header, "plural"));
  if (rule.formula.empty()) return rule;
  // Every rule gettext knows looks at n % 10 and n % 100 (and small n), so the numbers up to 199 meet
  // every branch a sound rule has; a larger one stands for the rest.
  for (unsigned long n = 0; n <= 200; ++n) {
    unsigned long value = 0;
    const unsigned long number = n < 200 ? n : 1000001;
    if (!Evaluator(rule.formula, number).run(&value) || value >= static_cast<unsigned long>(forms)) return rule;
  }
  rule.forms = forms;
  return rule;
}
