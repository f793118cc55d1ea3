/*
 * Decides the type of a scalar by strict syntax checks first and converts it only afterwards. Type
 * tries int, float and bool in that order and falls back to a string, so each later step sees only
 * what the earlier ones declined. DecimalOrder serves one case there: telling a float that is too
 * large from one that is too small.
 */
#include "core/ScalarText.h"

#include <charconv>
#include <algorithm>
#include <string>

namespace rv {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Power of ten of the leading non-zero digit of a well-formed float text (huge exponents clamp).
long DecimalOrder(std::string_view text) {
    // The result is the exponent the number would have in scientific notation: "1234.5" gives 3,
    // "0.005" gives -3 and "12e3" gives 4.
    size_t k = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    long order = 0;
    bool seenNonZero = false, inFraction = false;
    for (; k < text.size() && text[k] != 'e' && text[k] != 'E'; ++k) {
        if (text[k] == '.') {
            inFraction = true;
            continue;
        }
        if (!seenNonZero && text[k] != '0') {
            seenNonZero = true;
            // Counts this digit's own place on top of the fraction zeros before it, then the sign
            // is turned: two zeros and a 5 make -3.
            if (inFraction) ++order;
            order = inFraction ? -order : order;
        } else if (!seenNonZero && inFraction) {
            ++order;
        } else if (seenNonZero && !inFraction) {
            ++order;
        }
    }
    // A text of zeros only has no leading digit; the negative order puts it on the underflow side
    // in Type.
    if (!seenNonZero) return -1;
    long exponent = 0;
    if (k < text.size()) {
        ++k;
        bool negative = text[k] == '-';
        if (text[k] == '-' || text[k] == '+') ++k;
        // The cap on every step keeps the sum from overflowing, however many exponent digits there
        // are.
        for (; k < text.size(); ++k) exponent = std::min(exponent * 10 + (text[k] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return order + exponent;
}
}  // namespace

bool ScalarText::IsInt(std::string_view text) {
    size_t k = 0;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    // An empty text or a lone sign is not a number.
    if (k == text.size()) return false;
    for (; k < text.size(); ++k)
        if (!IsDigit(text[k])) return false;
    return true;
}

bool ScalarText::IsFloat(std::string_view text) {
    size_t k = 0;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    size_t digits = 0;
    while (k < text.size() && IsDigit(text[k])) ++k, ++digits;
    if (k < text.size() && text[k] == '.') {
        ++k;
        while (k < text.size() && IsDigit(text[k])) ++k, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." does
    // not.
    if (digits == 0) return false;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
        size_t exponentDigits = 0;
        while (k < text.size() && IsDigit(text[k])) ++k, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return k == text.size();
}

bool ScalarText::IsBool(std::string_view text) {
    return text == "true" || text == "True" || text == "false" || text == "False";
}

std::optional<DicEntry> ScalarText::Type(std::string_view scalar) {
    if (IsInt(scalar)) {
        // from_chars accepts a leading minus but not a plus, so the plus is cut off first.
        std::string_view digits = scalar[0] == '+' ? scalar.substr(1) : scalar;
        int32_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc() && end == digits.data() + digits.size()) return DicEntry(value);
        // Too big for 32 bits: it falls through to a float, as a number must stay a number.
    }
    // Plain integers pass this check too, which is how 2147483648, one above the 32-bit limit,
    // becomes a float. Words such as "inf" and "nan" fail it and stay strings, although from_chars
    // would take them.
    if (IsFloat(scalar)) {
        std::string_view number = scalar[0] == '+' ? scalar.substr(1) : scalar;
        const char* first = number.data();
        const char* last = first + number.size();
        float value = 0.0f;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) return DicEntry(value);
        if (error != std::errc::result_out_of_range) return std::nullopt;
        // Out of float range: underflow keeps a signed zero, overflow is refused.
        if (DecimalOrder(number) > 0) return std::nullopt;
        // from_chars reports the same error in both directions, so the order decides: "1e50" has
        // order 50 and was refused above, while "-1e-60" has order -60 and becomes -0.0.
        return DicEntry(number[0] == '-' ? -0.0f : 0.0f);
    }
    if (scalar == "true" || scalar == "True") return DicEntry(true);
    if (scalar == "false" || scalar == "False") return DicEntry(false);
    return DicEntry(std::string(scalar));
}

}  // namespace rv
