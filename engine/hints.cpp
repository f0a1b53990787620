// The hints' texts, one row a kind, and which token makes which kind.
#include "engine/hints.h"

#include <array>

namespace lex {

namespace {

using enum Hint_kind;

// Keeps a constant table of what a front end says about each hint kind, and picks the kind for a
// token at which an expression stopped. The two parts meet in Hint_kind: stop_hint turns the
// token's first character or two into a kind, and hint_text uses that kind's number as the row
// index, so the lookup needs no search. This works only while the rows stand in the order of the
// enumeration, which the static assertions after the table check at compile time. Only the stop_
// kinds are chosen here; the kinds from double_star on have their rows here but are not results of
// stop_hint. Nothing is changed at run time, so there is no set-up and no order of calls to keep.
constexpr std::array texts = {
    Hint_text{
        stop_caret, "stop_caret", "growth = (1 + rate) ^ n;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at '^'; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints",
                           "There is no power operator; the statement ends at '^' and what "
                           "follows is a statement of its own. Multiply instead: write "
                           "x * x * x for x to the power 3.")},
    Hint_text{
        stop_comma, "stop_comma", "x = 1,5;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at ','; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints",
                           "A number takes a full stop, not a comma: write 1.5 for one and "
                           "a half. Statements are separated by ';'.")},
    Hint_text{
        stop_percent, "stop_percent", "p = 50%;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at '%'; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints",
                           "There is no percent or remainder operator: write 50 / 100 for "
                           "50 %.")},
    Hint_text{
        stop_bang, "stop_bang", "a = 3!;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at '!'; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints", "There is no factorial: write 3 * 2 * 1 for 3!.")},
    Hint_text{
        stop_ampersand, "stop_ampersand", "v = 1 & 2;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at '&'; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints",
                           "There are no logical or bitwise operators; the statement ends "
                           "at '&'. End each statement with ';'.")},
    Hint_text{
        stop_colon, "stop_colon", "a = 1: b = 2;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at ':'; what follows is another statement"),
        SEMICALC_HINT_TEXT("Hints", "Statements end with ';', not ':': write a = 1; b = 2;.")},
    Hint_text{stop_close_bracket, "stop_close_bracket", "z = 1) ;",
              SEMICALC_HINT_TEXT("Hints", "the statement ends at a ')' that closes nothing"),
              SEMICALC_HINT_TEXT("Hints",
                                 "This ')' has no '(' before it in the statement: the statement "
                                 "ends here and what follows is another statement. Take it out "
                                 "or add its '('.")},
    Hint_text{
        stop_open_bracket, "stop_open_bracket", "t = 2(3);",
        SEMICALC_HINT_TEXT("Hints",
                           "the statement ends at '('; there is no multiplication without '*'"),
        SEMICALC_HINT_TEXT("Hints",
                           "A number or a bracket before '(' does not multiply: the statement "
                           "ends at '(' and the bracket is another statement. Write 2 * (3).")},
    Hint_text{
        stop_point, "stop_point", "h = .5;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at '.'; a number begins with a digit"),
        SEMICALC_HINT_TEXT("Hints",
                           "A number begins with a digit: the statement ends at '.' and the "
                           "digits after it are another statement. Write 0.5 for .5.")},
    Hint_text{stop_hash, "stop_hash", "# rent\nrent = 1200;",
              SEMICALC_HINT_TEXT("Hints", "'#' begins no comment; the statement ends at it"),
              SEMICALC_HINT_TEXT("Hints",
                                 "There are no comments: '#' ends a statement, and the words "
                                 "after it are read as names, joined with the next line's name "
                                 "when no ';' is between them. Leave labels out of the text.")},
    Hint_text{
        stop_comparison, "stop_comparison", "a == 1;",
        SEMICALC_HINT_TEXT("Hints", "the statement ends at a comparison, which there is none of"),
        SEMICALC_HINT_TEXT("Hints",
                           "There are no comparisons: the statement ends at the operator "
                           "and what follows is another statement. To assign, write a = 1;.")},
    Hint_text{stop_assignment, "stop_assignment", "2 = 3;",
              SEMICALC_HINT_TEXT("Hints", "'=' with no variable before it ends the statement"),
              SEMICALC_HINT_TEXT("Hints",
                                 "'=' assigns only to a name standing right before it: here the "
                                 "statement ends at '=' and what follows is another statement. "
                                 "Write x = 3;.")},
    Hint_text{stop_other, "stop_other", "a = [1 + 2];",
              SEMICALC_HINT_TEXT("Hints",
                                 "the statement ends at this character; what follows is another "
                                 "statement"),
              SEMICALC_HINT_TEXT("Hints",
                                 "This character is no operator of the language: the statement "
                                 "ends at it and what follows is another statement. Brackets are "
                                 "'(' and ')'; statements end with ';'.")},
    Hint_text{double_star, "double_star", "a = 2 ** 3;",
              SEMICALC_HINT_TEXT("Hints", "'**' multiplies; there is no power operator"),
              SEMICALC_HINT_TEXT("Hints",
                                 "There is no power operator: '**' acts as '*', so 2 ** 3 is 6. "
                                 "Write 2 * 2 * 2 for 2 to the power 3.")},
    Hint_text{first_character_only, "first_character_only", "a = 8 // 2;",
              SEMICALC_HINT_TEXT("Hints", "only the first character of this operator counts"),
              SEMICALC_HINT_TEXT("Hints",
                                 "An operator of two characters acts as its first one: 8 // 2 is "
                                 "8 / 2, 5 -> 2 is 5 - 2. Write the one operator meant.")},
    Hint_text{
        compound_without_name, "compound_without_name", "2 += 3;",
        SEMICALC_HINT_TEXT("Hints", "nothing is assigned: no variable stands before the operator"),
        SEMICALC_HINT_TEXT("Hints",
                           "'+=', '-=', '*=' and '/=' assign only to a name standing right "
                           "before them; elsewhere they act as '+', '-', '*' or '/'. "
                           "Write a *= 2; for (a) *= 2;.")},
    Hint_text{operand_missing, "operand_missing", "a = 2 +* 3;",
              SEMICALC_HINT_TEXT(
                  "Hints", "an operator stands where a number or name belongs; it counts as 0"),
              SEMICALC_HINT_TEXT("Hints",
                                 "Where a number or a name belongs, an operator counts as 0 and "
                                 "then acts on what follows it: 2 +* 3 is 2 + 0 * 3. Write one "
                                 "operator between two operands; a '+' before an operand is taken "
                                 "only at the start of an expression.")},
    Hint_text{
        number_cut, "number_cut", "v = 1.2.3;",
        SEMICALC_HINT_TEXT("Hints", "the number ends at its second full stop; the rest is dropped"),
        SEMICALC_HINT_TEXT("Hints",
                           "A number has at most one full stop: from the second one on, its "
                           "digits are dropped, so 1.2.3 is 1.2. Write 1.2 or 1.23.")},
    Hint_text{letter_after_number, "letter_after_number", "y = 2x;",
              SEMICALC_HINT_TEXT("Hints", "the letter right after the number is dropped"),
              SEMICALC_HINT_TEXT("Hints",
                                 "A letter or '_' straight after a number is dropped: 2x is 2. "
                                 "Write 2 * x for twice x; there is no exponent notation, write "
                                 "1.5 * 1000 for 1.5e3.")},
    Hint_text{line_without_semicolon, "line_without_semicolon", "b = 2\nc = 3;",
              SEMICALC_HINT_TEXT("Hints", "the line before has no ';': this letter is dropped"),
              SEMICALC_HINT_TEXT("Hints",
                                 "A line break ends no statement: the statement before goes on "
                                 "here, and a letter right after its number is dropped, so c is "
                                 "never assigned. End the line before with ';'.")},
    Hint_text{number_across_line, "number_across_line", "n = 1\n2;",
              SEMICALC_HINT_TEXT("Hints", "the number goes on past the line break"),
              SEMICALC_HINT_TEXT("Hints",
                                 "A line break ends no number: the digits on both sides of it make "
                                 "one number, here 12. End the line with ';'.")},
    Hint_text{name_across_line, "name_across_line", "total\nprice = 3;",
              SEMICALC_HINT_TEXT("Hints", "the name goes on past the line break"),
              SEMICALC_HINT_TEXT("Hints",
                                 "A line break ends no name: the words on both sides of it make "
                                 "one name, here totalprice. End the line with ';' or leave the "
                                 "label out.")},
};

// Evaluated by the compiler alone, in the assertion below. It compares each row's own kind with
// its position, so two rows swapped, a row left out in the middle or one entered twice gives
// false: without the stop_comma row, stop_percent (2) would stand at index 1.
constexpr bool in_kind_order() {
    // The bound is the number of rows, not of kinds, so rows missing at the end of the table go
    // unnoticed by this loop; the assertion on the last row covers those.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (static_cast<std::size_t>(texts[i].kind) != i) return false;
    return true;
}
// hint_text depends on this: with rows out of order it would return another kind's message without
// any sign of it.
static_assert(in_kind_order());
// Together with the order check this fixes the table's length: the last row is name_across_line at
// index 21, so there are 22 rows. A kind added after name_across_line needs its row at the end of
// the table and its name in this line.
static_assert(texts.back().kind == name_across_line);

// Tells the comparison operators from other tokens that begin with the same character. The token
// must not be empty, since its first character is read at once; stop_hint has returned for an
// empty one before it calls this.
bool is_comparison(std::string_view token) noexcept {
    const char first = token[0];
    // No other kind begins with these two characters, so the length does not matter: "<" and "<="
    // both count.
    if (first == '<' || first == '>') return true;
    // A lone "=" or "!" leaves here and gets its own kind in stop_hint. The test also keeps
    // token[1] below from reading past a token of one character.
    if (token.size() != 2) return false;
    // "==", "=>" and "!=" are comparisons; another pair such as "=<" is not, and is then judged by
    // its first character as stop_assignment.
    return (first == '=' && (token[1] == '=' || token[1] == '>')) ||
           (first == '!' && token[1] == '=');
}

}  // namespace

// The span refers to the table itself, which lives as long as the program, so a caller may keep
// it; a row's position in it equals the value of its kind.
std::span<const Hint_text> hint_texts() noexcept {
    return texts;
}

// The kind is the index, with no range check: number_cut is 17 and gives texts[17]. The argument
// must therefore be one of the enumerators, not a number cast to Hint_kind. The reference stays
// valid for the whole run.
const Hint_text& hint_text(Hint_kind kind) noexcept {
    return texts[static_cast<std::size_t>(kind)];
}

// The result says whether there is a hint; `kind` is written only when it is true and otherwise
// keeps what the caller had in it, so the result must be tested first.
bool stop_hint(std::string_view token, Hint_kind& kind) noexcept {
    // Emptiness is tested first because reading token[0] of an empty view is undefined. Looking at
    // the first character alone covers ";;" as well as ";".
    if (token.empty() || token[0] == ';') return false;
    // This has to come before the switch, which sees only the first character: there "==" would
    // become stop_assignment and "!=" would become stop_bang.
    if (is_comparison(token)) {
        kind = stop_comparison;
        return true;
    }
    // From here on one character decides, whatever the token's length, so a token "&&" gives the
    // same kind as "&".
    switch (token[0]) {
        case '^':
            kind = stop_caret;
            break;
        case ',':
            kind = stop_comma;
            break;
        case '%':
            kind = stop_percent;
            break;
        // "!=" has been taken as a comparison by now, so this is "!" alone or followed by
        // something other than "=".
        case '!':
            kind = stop_bang;
            break;
        case '&':
            kind = stop_ampersand;
            break;
        case ':':
            kind = stop_colon;
            break;
        case ')':
            kind = stop_close_bracket;
            break;
        case '(':
            kind = stop_open_bracket;
            break;
        case '.':
            kind = stop_point;
            break;
        case '#':
            kind = stop_hash;
            break;
        // Reached by a lone "=", as in "2 = 3;", since "==" and "=>" were taken above.
        case '=':
            kind = stop_assignment;
            break;
        // Any first character without a case of its own ends up here, such as the '[' of "a = [1 +
        // 2];". A stop character that gets its own kind needs a case above as well as an
        // enumerator and a row, or it goes on giving this general text.
        default:
            kind = stop_other;
            break;
    }
    return true;
}

}  // namespace lex
