// A language's plural rule, as gettext's Plural-Forms header writes it: "nplurals=3; plural=<C expression
// of n>;". The spoken words choose their form by it.
#pragma once

#include <string>
#include <string_view>

struct PluralRule {
  int forms = 0;        // nplurals; 0 for a header that is no rule
  std::string formula;  // the expression after "plural="
  // The form for the number n; 0 when the rule is broken.
  int form(unsigned long n) const;
};

// Reads "nplurals=N; plural=EXPR;" (N from 1 to 6). A header whose expression does not parse, or gives a
// form outside 0..N-1 for a number from 0 to 199 (or a million and one), is no rule: forms is 0.
PluralRule read_plural_forms(std::string_view header);
