// Fuzz target: the length fields' number parser against the C library's strtod, and the two-decimal text read back.
#include "pages/number_field.h"
#include "tests/fuzz/fuzz_input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// strtod also takes what a length field refuses: "inf", "nan", hexadecimal numbers.
bool HasWordsOrHex(const std::string& text)
{
    return text.find_first_of("iInNxX") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A field's text: at most 259 characters, ending at the first zero byte.
    FuzzInput in = {data, size < NumberFieldTextSize - 1 ? size : NumberFieldTextSize - 1};
    const std::string text = in.Text();

    double value = 12345.0;
    NumberCheck check = CheckNumberText(text.c_str(), &value);
    if (text.empty()) {
        FUZZ_CHECK(check == NumberValid && value == 0.0);
        return 0;
    }

    errno = 0;
    char* end = nullptr;
    double reference = std::strtod(text.c_str(), &end);
    bool wholeText = end == text.c_str() + text.size();
    bool tooLarge = errno == ERANGE && std::fabs(reference) == HUGE_VAL;

    if (check == NumberValid) {
        FUZZ_CHECK(std::isfinite(value));
        FUZZ_CHECK(wholeText);
        // Only a number too small for a double may differ: it reads as 0 here.
        FUZZ_CHECK(value == reference || (value == 0.0 && std::fabs(reference) < 1e-300));
        FUZZ_CHECK(value != NumberFieldFailure);

        // The text a dialog writes for it reads back as the same number, rounded to two decimals.
        char written[NumberTextSize];
        FormatNumberText(value, written, sizeof written);
        double again = 0.0;
        FUZZ_CHECK(CheckNumberText(written, &again) != NumberInvalid);
        FUZZ_CHECK(std::fabs(again - value) <= 0.005 + std::fabs(value) * 1e-15);
    } else if (check == NumberIsMark) {
        FUZZ_CHECK(wholeText && reference == NumberFieldFailure);
    } else {
        // Refused: strtod either stops early, or takes a form a length field does not.
        FUZZ_CHECK(!wholeText || tooLarge || HasWordsOrHex(text));
    }
    return 0;
}
