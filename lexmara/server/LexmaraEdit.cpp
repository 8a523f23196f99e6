// Edit routines.
#include "Lexmara.h"

#include "../routines/Edit.h"

namespace lexmara::server {

namespace {

// Any value other than LX_FALSE counts as case-sensitive and gives Binary comparison; only
// LX_FALSE gives Text.
strings::Compare comparisonFor(LxBOOL caseSensitive)
{
    return caseSensitive != LX_FALSE ? strings::Compare::Binary : strings::Compare::Text;
}

} // namespace

HRESULT Lexmara::ReplaceCharsFirst(LxBSTR* StrIn, LxBSTR* strSearchFor, LxBSTR* strReplace, LxBSTR* result)
{
    // Each routine here runs its body inside guarded with kSource and returns the HRESULT that
    // guarded gives back.
    return guarded(kSource, [&] {
        // The result slot is bound first and is assigned only after newString has produced the new
        // string.
        LxBSTR& replaced = server::result(result);
        replaced =
            newString(replaceCharsFirst(textArgument(StrIn), textArgument(strSearchFor), textArgument(strReplace)));
    });
}

// LX_TRUE is the fallback given to optionalArgument for blnCaseSense, so comparison is Binary
// unless told otherwise. LX_FALSE is the fallback for blnWord.
HRESULT Lexmara::ReplaceCharsAll(LxBSTR* StrIn, LxBSTR* strSearchFor, LxBSTR* strReplace, LxBOOL* blnCaseSense,
                                 LxBOOL* blnWord, LxBSTR* result)
{
    return guarded(kSource, [&] {
        LxBSTR& replaced = server::result(result);
        replaced = newString(replaceCharsAll(textArgument(StrIn), textArgument(strSearchFor), textArgument(strReplace),
                                             comparisonFor(optionalArgument(blnCaseSense, LX_TRUE)),
                                             optionalArgument(blnWord, LX_FALSE) != LX_FALSE));
    });
}

HRESULT Lexmara::InsertString(LxBSTR* StrIn, LxBSTR* strInsertion, int32_t* lngPosition, LxBSTR* result)
{
    return guarded(kSource, [&] {
        LxBSTR& inserted = server::result(result);
        inserted = newString(insertString(textArgument(StrIn), textArgument(strInsertion), argument(lngPosition)));
    });
}

// pos and lLen arrive by value. When deleteString yields no value, the caller gets the text
// "Invalid Length or Position" as the result, not an error.
HRESULT Lexmara::DeleteString(LxBSTR* StrIn, int32_t pos, int32_t lLen, LxBSTR* result)
{
    return guarded(kSource, [&] {
        LxBSTR& rest = server::result(result);
        rest = newString(deleteString(textArgument(StrIn), pos, lLen).value_or("Invalid Length or Position"));
    });
}

// Unlike ReplaceCharsAll, the fallback here is LX_FALSE, so comparison is Text unless the caller
// asks for case sensitivity.
HRESULT Lexmara::DeDuplicate(LxBSTR* StrIn, LxBSTR* strChar, LxBOOL* blnCaseSense, LxBSTR* result)
{
    return guarded(kSource, [&] {
        LxBSTR& reduced = server::result(result);
        reduced = newString(deDuplicate(textArgument(StrIn), textArgument(strChar),
                                        comparisonFor(optionalArgument(blnCaseSense, LX_FALSE))));
    });
}

HRESULT Lexmara::StringRepeat(LxBSTR* StrIn, int32_t* lngRepeat, LxBSTR* result)
{
    return guarded(kSource, [&] {
        LxBSTR& repeated = server::result(result);
        // The repeated text is built outside the try, so a std::bad_alloc from stringRepeat itself
        // passes on unchanged.
        const std::string text = stringRepeat(textArgument(StrIn), argument(lngRepeat));
        try {
            repeated = newString(text);
        } catch (const std::bad_alloc&) {
            // Only a failure to make the result string becomes repetitionTooLong, carrying the
            // length that was asked for.
            throw repetitionTooLong(static_cast<int64_t>(text.size()));
        }
    });
}

HRESULT Lexmara::ConcatFast(LxBSTR* String1, LxBSTR String2)
{
    // String1 is both input and output.
    return guarded(kSource, [&] {
        LxBSTR& first = argument(String1);
        std::string storage;
        // storage is passed to concatFast along with the shared ConcatBuffer's span. Both stay
        // alive until replaceString has taken the result into first.
        replaceString(first, concatFast(state_.ConcatBuffer.span(), storage, lxView(first), lxView(String2)));
    });
}

} // namespace lexmara::server
