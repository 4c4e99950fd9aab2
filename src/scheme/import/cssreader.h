#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// Style sheets read by the rules of CSS Syntax Level 3: its tokenizer
// (comments, strings, escapes, numbers and units, url()), and its parser of
// rules, at-rules and declarations with their error recovery, so that a
// broken rule costs that rule and nothing around it. Nesting deeper than
// maxCssNesting is skipped as a whole, so that no input makes the parser
// recurse without bound; everything takes time linear in the input, and
// memory linear in the largest single selector or declaration, which is
// bounded too (maxCssComponents).

struct CssToken {
    enum Type {
        Ident, Function, AtKeyword, Hash, String, BadString, Url, BadUrl, Delim, Number, Percentage, Dimension,
        Whitespace, Cdo, Cdc, Colon, Semicolon, Comma, LeftBracket, RightBracket, LeftParen, RightParen,
        LeftBrace, RightBrace, EndOfInput
    };
    Type type = EndOfInput;
    // Ident, Function (its name), AtKeyword, Hash, String, Url: the value with
    // escapes resolved; Delim: the character; Dimension: the unit.
    QString text;
    double number = 0; // Number, Percentage, Dimension
    QString written{}; // Number, Percentage, Dimension: the number as the sheet writes it ("0000" of "0000FF")
};

// A preserved token, a function with its arguments, or a block ({}, [], ())
// with its contents.
struct CssComponent {
    CssToken token; // for a block its opening token
    std::vector<CssComponent> children;

    bool isFunction() const { return token.type == CssToken::Function; }
    bool isBlock() const
    {
        return token.type == CssToken::LeftBrace || token.type == CssToken::LeftBracket
            || token.type == CssToken::LeftParen;
    }
    bool is(CssToken::Type type) const { return token.type == type; }
    // An ident, compared without regard to ASCII case as CSS does.
    bool isIdent(QStringView name) const;
};

using CssComponents = std::vector<CssComponent>;

struct CssDeclaration {
    QString name; // ASCII lower case; custom properties ("--x") as written
    CssComponents value; // without the leading and trailing whitespace and !important
    bool important = false;
};

using CssDeclarations = std::vector<CssDeclaration>;

inline constexpr int maxCssNesting = 64;
// The components one selector or one declaration's value may hold, nested
// ones counted; none that a page means comes near. A longer declaration is
// dropped as an invalid one is, a longer selector comes as an empty one,
// which matches nothing.
inline constexpr int maxCssComponents = 8192;

// What a sheet holds, handed over as it is read, so that nothing of the
// sheet stays in memory but what the receiver keeps. For each style rule:
// ruleStarts, each selector of its list (split at its commas, without the
// blanks around it), then either ruleDropped (no block follows) or
// blockStarts, the declarations of its block and ruleEnds.
// The media features a rule stands under that the import tells apart:
// prefers-color-scheme: dark and prefers-contrast: more, in any query of the
// @media blocks around it.
struct CssRuleMedia {
    bool darkScheme = false;
    bool moreContrast = false;
};

class CssReceiver
{
public:
    virtual ~CssReceiver() = default;
    // An @import address; these come before the sheet's first rule.
    virtual void import(const QString &address) = 0;
    virtual void ruleStarts(const CssRuleMedia &media) = 0;
    virtual void selector(const CssComponents &selector) = 0;
    virtual void ruleDropped() = 0;
    virtual void blockStarts() = 0;
    virtual void declaration(CssDeclaration &&declaration) = 0;
    virtual void ruleEnds() = 0;
};

// The style rules of a sheet, in order, with those of @media (apart from
// media for print or speech alone), @supports and @layer blocks in their
// place, and the @import addresses before them.
void readCssStyleSheet(QStringView css, CssReceiver &receiver);

// The declarations of a style attribute, each through receiver.declaration().
void readCssDeclarations(QStringView css, CssReceiver &receiver);

// The declarations of a style attribute, collected.
CssDeclarations parseCssDeclarations(QStringView css);

// A style sheet file's text: its byte-order mark or its @charset, else
// UTF-8 where the bytes are valid UTF-8, else Windows-1252, the code page
// the pages of the old browsers were written in.
QString decodeCssBytes(const QByteArray &bytes);

// Components written back as CSS, for messages ("var(--farbe)").
QString cssText(const CssComponents &components);
QString cssText(const CssComponent &component);

// The components without whitespace tokens at the top level.
CssComponents withoutWhitespace(const CssComponents &components);
