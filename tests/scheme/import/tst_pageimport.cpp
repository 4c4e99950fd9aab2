// Schemes read back from pages: every page MyKolbrin writes gives its scheme
// back, pages shaped like those found on the web give what a browser would
// draw, the CSS reader recovers from errors as the standard says, and no
// address on a page leads out of the page's folder.

#include "colorscheme.h"
#include "schemetesting.h"
#include "htmlcode.h"
#include "modernpage.h"
#include "derive.h"
#include "pageimport.h"
#include "schemefile.h"
#include "stylerules.h"
#include "testcolortable.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Registers the import types as metatypes so QtTest data columns can carry them. The helpers in
// the anonymous namespace build what reading a written scheme back should give: asPaged resolves
// colours, asDrawn drops what the flat look leaves undrawn, and asReadBack applies the spellings a
// page cannot tell apart. Each test slot passes page or CSS text through importPageText or
// importPage. It then compares the resulting PageImport's scheme, options and report lines, and
// for written pages also the SchemeDocument that importedDocument builds from them. init installs
// the test system colour table before each row, and a few slots replace it with the classic table.
Q_DECLARE_METATYPE(PageImport)
Q_DECLARE_METATYPE(SchemeOptions)
Q_DECLARE_METATYPE(SchemeDocument)
Q_DECLARE_METATYPE(DarkSwitch)

namespace {

// The seven colours as the page gives them, and the Background as white:
// neither page carries the background, and both resolve system colours.
TColorScheme asPaged(const TColorScheme &scheme)
{
    TColorScheme paged;
    for (TColorRole role : allColorRoles)
        paged[role] = TColor(ColorToRGB(scheme[role]));
    // Set after the loop so it overrides the resolved Background role; the classic page's expected
    // report names this same white.
    paged.Background = clWhite;
    return paged;
}

// The bool tells importPageText that the text is an HTML page rather than a bare sheet; the quoted
// name labels the text.
PageImport importHtml(const QByteArray &html)
{
    return importPageText(html, false, QStringLiteral("\"seite.html\""));
}

// Same call as importHtml with the flag set, so the text is read as a style sheet alone.
PageImport importCss(const QByteArray &css)
{
    return importPageText(css, true, QStringLiteral("\"stil.css\""));
}

// A scheme with the given colours over DefaultScheme.
TColorScheme overDefault(std::initializer_list<std::pair<TColorRole, TColor>> colours)
{
    // Starting from DefaultScheme makes every role a row does not name equal to what the import
    // keeps when it reports a role as not found.
    TColorScheme scheme = DefaultScheme;
    for (const auto &[role, colour] : colours)
        scheme[role] = colour;
    return scheme;
}

// The colours the look's rules draw, as asPaged gives them; the flat look
// draws no buttons and no bevel, so those roles read back as DefaultScheme's.
TColorScheme asDrawn(const TColorScheme &scheme, SchemeLook look)
{
    TColorScheme drawn = asPaged(scheme);
    // Only Face, Scrollbar and Background survive the flat look; e.g. a written Arrow of #FFFFFF
    // reads back as DefaultScheme's Arrow.
    if (look == SchemeLook::Flat) {
        for (TColorRole role : allColorRoles)
            if (role != TColorRole::Face && role != TColorRole::Scrollbar && role != TColorRole::Background)
                drawn[role] = DefaultScheme[role];
    }
    return drawn;
}

// The document that reading back the page for today's browsers gives: the
// colours as drawn, a dark scheme of its own as one from the page
// `fileName`, and what the page cannot tell apart in one spelling: a height
// that is the width as none, the selectors of a switch not used as their
// defaults, a gap outside the flat look as none.
SchemeDocument asReadBack(const SchemeDocument &document, const QString &fileName)
{
    SchemeDocument back = document;
    SchemeOptions &options = back.options;
    back.colors = asDrawn(document.colors, options.look);
    // Only chosen hover and active colours are resolved, as the page writes them; an automatic
    // choice carries no colour the page could give back.
    for (ColorChoice *choice : {&options.hover, &options.active})
        if (!choice->automatic)
            choice->color = TColor(ColorToRGB(choice->color));
    // A dark variant from a file comes back as the page's own colours under the name passed to
    // importedDocument, so the file name changes and its colours pass through asDrawn too.
    if (options.dark.kind == DarkVariant::FromFile) {
        options.dark.fileName = fileName;
        options.dark.colors = asDrawn(options.dark.colors, options.look);
    }
    // With no dark variant the switch writes nothing, so it reads back as Media, the switch the
    // import reports when no condition was found.
    if (options.dark.kind == DarkVariant::None)
        options.darkSwitch = DarkSwitch::Media;
    // Media uses neither selector and Selector only the dark one; selectors the chosen switch
    // never writes are expected back as the defaults.
    if (options.darkSwitch == DarkSwitch::Media)
        options.darkSelector = defaultDarkSelector();
    if (options.darkSwitch != DarkSwitch::Both)
        options.lightSelector = defaultLightSelector();
    // E.g. width 16 and height 16: the rules write one thickness for both bars, so the read-back
    // height is unset.
    if (options.height == options.width)
        options.height.reset();
    // Only the flat look's thumb border carries a gap, so any other look reads back with gap 0.
    if (options.look != SchemeLook::Flat)
        options.gap = 0;
    return back;
}

// The document as its scheme file's lines, so that a difference shows
// which option it is.
QStringList fileLines(const SchemeDocument &document)
{
    // Splitting the written file at CRLF makes QCOMPARE report the first differing line, which
    // names the option, before the plain == check.
    return QString::fromUtf8(SchemeDocumentBytes(document)).split(QStringLiteral("\r\n"));
}

// One "name=hex" entry per role, used as the failure message when two schemes differ; each value
// is the TColor's raw number.
QString shown(const TColorScheme &s)
{
    QStringList parts;
    for (TColorRole role : allColorRoles)
        parts << colorRoleName(role) + u'=' + QString::number(std::uint32_t(s[role]), 16);
    return parts.join(u' ');
}

} // namespace

class TestPageImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every row, so a slot that swaps in the classic table affects only
    // its own row.
    void init() { installSystemColorTable(testColorTable()); }
    void writtenPagesReadBack_data();
    void writtenPagesReadBack();
    void systemColourNamesStaySystemColours();
    void realWorldPages_data();
    void realWorldPages();
    void darkVariantAndOptions();
    void themesAsSitesWriteThem_data();
    void themesAsSitesWriteThem();
    void modernPagesKeepTheirRules_data();
    void modernPagesKeepTheirRules();
    void importedDocument_data();
    void importedDocument();
    void cssSyntax_data();
    void cssSyntax();
    void deepNestingAndLongInput();
    void linkedSheetsStayInTheFolder();
    void errors();

private:
    static void addSchemeRows();
};

void TestPageImport::writtenPagesReadBack_data()
{
    QTest::addColumn<TColorScheme>("scheme");
    QTest::addColumn<SchemeOptions>("options"); // with the rules' scope; the classic page knows none
    // Every .kwm preset shipped in res/schemes becomes a row, sorted by name so row labels stay
    // stable.
    const QDir presets(QStringLiteral(KOLBRIN_SOURCE_DIR "/res/schemes"));
    const QStringList files = presets.entryList({QStringLiteral("*.kwm")}, QDir::Files, QDir::Name);
    // Guards against a moved or empty folder, which would otherwise yield no rows and a vacuous
    // pass.
    QVERIFY(files.size() >= 8);
    // The colours derived from each preset's own: the flat look's hover
    // and active, the dark variant and its contrast.
    SchemeOptions flat;
    // Flat look with every derived colour switched on: automatic dark variant, automatic more
    // contrast and custom properties with a prefix.
    flat.look = SchemeLook::Flat;
    flat.width = 10;
    flat.radius = 5;
    flat.gap = 1;
    flat.dark.kind = DarkVariant::Automatic;
    flat.moreContrast = MoreContrast::Automatic;
    flat.vars = QStringLiteral("kb");
    // Classic look with the dark variant under both switches, custom selectors, a stable gutter
    // and a height that differs from the default width.
    SchemeOptions classic;
    classic.dark.kind = DarkVariant::Automatic;
    classic.darkSwitch = DarkSwitch::Both;
    classic.darkSelector = QStringLiteral(".dark");
    classic.lightSelector = QStringLiteral(".light");
    classic.gutter = ScrollbarGutter::Stable;
    classic.height = 20;
    const struct {
        const char *name;
        SchemeOptions options;
    } sets[] = {{"defaults", {}}, {"flat, derived colours, custom properties", flat},
                {"classic, dark by both switches, gutter, height", classic}};
    // Rows are sets × scopes × presets; with eight presets that is 3 × 3 × 8 = 72 rows, each
    // labelled file, set and scope ("page" when unscoped).
    for (const auto &set : sets)
        for (const QString &scope : {QString(), QStringLiteral(".sidebar"), QStringLiteral("pre, .log")})
            for (const QString &file : files) {
                SchemeOptions options = set.options;
                options.scope = scope;
                QTest::addRow("%s, %s, %s", qPrintable(file), set.name, scope.isEmpty() ? "page" : qPrintable(scope))
                    << ReadSchemeFile(presets.filePath(file)) << options;
            }
    // System colours are resolved when the page is written; the test table
    // gives each of them a colour of its own.
    QTest::newRow("default scheme, system colours") << DefaultScheme << SchemeOptions{};
    // System colours placed in roles other than their usual ones, so a reader that mapped names by
    // role instead of by value would fail.
    QTest::newRow("system colours in other roles")
        << TColorScheme{clBtnFace, cl3DLight, clBtnText, clScrollBar, clBtnHighlight, cl3DDkShadow, clBtnShadow,
                        clWhite} << SchemeOptions{};
    // A compound selector as scope, with RGB and system colours mixed in one scheme.
    SchemeOptions main;
    main.scope = QStringLiteral("#main > .log");
    QTest::newRow("mixed") << TColorScheme{web(0x010203), clBtnShadow, web(0xFEFDFC), clBtnHighlight, 0,
                                           web(0x808080), web(0x3366CC), clWhite} << main;
}

void TestPageImport::writtenPagesReadBack()
{
    QFETCH(TColorScheme, scheme);
    QFETCH(SchemeOptions, options);
    const QString scope = options.scope;
    // BuildHtmlCode takes only the seven colours, with no scope or look, so the classic page is
    // checked only for unscoped rows of the classic look.
    if (scope.isEmpty() && options.look == SchemeLook::Classic) {
        const PageImport classic = importHtml(
            BuildHtmlCode(scheme.Arrow, scheme.Scrollbar, scheme.DLight, scheme.Highlight, scheme.Darkshadow,
                          scheme.Shadow, scheme.Face).toLatin1());
        QVERIFY2(classic.ok(), qPrintable(classic.error));
        QVERIFY2(classic.scheme == asPaged(scheme), qPrintable(shown(classic.scheme)));
        // The classic page writes all seven roles, so the only report line is the missing
        // Background.
        QCOMPARE(classic.report, QStringList{QStringLiteral("Background: nicht gefunden, bleibt Weiß (#FFFFFF)")});
    }

    const SchemeDocument document{scheme, options};
    // The page, and its rules alone as --css writes them.
    for (const PageImport &modern : {importHtml(BuildModernPage(document).toUtf8()),
                                     importCss(modernStyleRules(document).toUtf8())}) {
        QVERIFY2(modern.ok(), qPrintable(modern.error));
        // Reading groups every rule back into the one scope it was written for; a second scope in
        // scopes would mean the selectors were split apart.
        QCOMPARE(modern.scope, scope);
        QCOMPARE(modern.scopes, QStringList{scope});
        QVERIFY2(modern.scheme == asDrawn(scheme, options.look), qPrintable(shown(modern.scheme)));
        // Checked only for the classic look, whose rules carry every role; the flat look leaves
        // roles unwritten and reports more lines.
        if (options.look == SchemeLook::Classic)
            QCOMPARE(modern.report, QStringList{QStringLiteral("Background: nicht gefunden, bleibt Weiß (#FFFFFF)")});
        const SchemeDocument back = ::importedDocument(modern, QStringLiteral("seite.html"));
        // Compared line by line first so a failure names the option; the == check that follows
        // also covers anything the file lines do not show.
        QCOMPARE(fileLines(back), fileLines(asReadBack(document, QStringLiteral("seite.html"))));
        QVERIFY(back == asReadBack(document, QStringLiteral("seite.html")));
        // Writing the read-back document again must give exactly the same rules as the original.
        QCOMPARE(modernStyleRules(back), modernStyleRules(document));
    }
}

void TestPageImport::systemColourNamesStaySystemColours()
{
    // Mixes CSS system colour keywords in any case, e.g. "buttontext", each in a different
    // scrollbar property.
    const PageImport imported = importCss(
        "body { scrollbar-face-color: ButtonFace; scrollbar-arrow-color: buttontext;"
        " scrollbar-track-color: Scrollbar; scrollbar-3dlight-color: ThreeDLightShadow;"
        " scrollbar-highlight-color: ThreeDHighlight; scrollbar-shadow-color: ThreeDShadow;"
        " scrollbar-darkshadow-color: ThreeDDarkShadow; background-color: Window }");
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    // The aggregate order is Arrow, Scrollbar, DLight, Highlight, Darkshadow, Shadow, Face,
    // Background; each keyword stays a system colour, and Window maps to systemColor(5).
    QCOMPARE(imported.scheme, (TColorScheme{clBtnText, clScrollBar, cl3DLight, clBtnHighlight, cl3DDkShadow,
                                            clBtnShadow, clBtnFace, systemColor(5)}));
    // All eight roles are given, Background included, so nothing is reported.
    QCOMPARE(imported.report, QStringList());
}

void TestPageImport::realWorldPages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<TColorScheme>("scheme");
    QTest::addColumn<QStringList>("report");

    using R = TColorRole;
    const QString background = QStringLiteral("Background: nicht gefunden, bleibt Weiß (#FFFFFF)");
    // The report line for a role the page never sets; the import keeps DefaultScheme's colour for
    // it.
    auto missing = [](const char *caption) {
        return QString::fromUtf8(caption) + QStringLiteral(": nicht gefunden, bleibt beim Standard");
    };

    // Only BODY rules count: the P rule, the broken declarations, the IE hacks, the filter value
    // and the selector-less block are passed over. Short hex expands, so #9CF gives 0x99CCFF, and
    // rgb(200, 220, 240) gives 0xC8DCF0. The bgcolor attribute does not supply Background.
    QTest::newRow("IE styles in <style>, comments and broken rules around them")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                      "<html><head><title>Meine Homepage</title>\n"
                      "<style type=\"text/css\"><!--\n"
                      "/* Farben der Seite */\n"
                      "BODY { color: #000; font: 12px Verdana, Arial }\n"
                      "P { scrollbar-face-color: #FF0000 }\n"
                      "A:hover { color: red;; font-weight }\n"
                      "DIV.box { width: 100px; _width: 102px; border: 1px solid #000 !ie }\n"
                      "BODY {\n"
                      "  scrollbar-face-color: #336699; scrollbar-arrow-color: white;\n"
                      "  scrollbar-track-color: rgb(200, 220, 240);\n"
                      "  scrollbar-3dlight-color: #9CF; /* heller Rand */ scrollbar-highlight-color: #FFFFFF;\n"
                      "  filter: progid:DXImageTransform.Microsoft.gradient(startColorstr=#FF0000);\n"
                      "  scrollbar-shadow-color: #003366; scrollbar-darkshadow-color: black; }\n"
                      "{ color: blue }\n"
                      "BODY { scrollbar-face-color: #336699 }\n"
                      "--></style></head><body bgcolor=\"#FFFFFF\"><p>Willkommen!</p></body></html>\n")
        << TColorScheme{web(0xFFFFFF), web(0xC8DCF0), web(0x99CCFF), web(0xFFFFFF), web(0x000000),
                        web(0x003366), web(0x336699), clWhite}
        << QStringList{background};

    // scrollbar-base-color derives the whole scheme from #3366CC through deriveScheme, then the
    // explicit arrow colour yellow overrides that one role.
    QTest::newRow("IE styles in the body's style attribute, the base colour for the rest")
        << QByteArray("<html><body style=\"scrollbar-base-color: #3366CC; scrollbar-arrow-color: yellow\">"
                      "<div>Text</div></body></html>")
        << [] {
               TColorScheme s = deriveScheme(web(0x3366CC));
               s.Arrow = web(0xFFFF00);
               return s;
           }()
        << QStringList{background};

    // Thumb and track give Face #888 and Scrollbar #f1f1f1; the hover rule is not part of the
    // scheme, and the .sidebar rule belongs to another scope, so its red is ignored.
    QTest::newRow("a modern site's ::-webkit-scrollbar with hover")
        << QByteArray("<html><head><style>\n"
                      "html { scroll-behavior: smooth }\n"
                      "::-webkit-scrollbar { width: 12px; }\n"
                      "::-webkit-scrollbar-track { background: #f1f1f1; }\n"
                      "::-webkit-scrollbar-thumb { background: #888; border-radius: 6px; }\n"
                      "::-webkit-scrollbar-thumb:hover { background: #555; }\n"
                      ".sidebar::-webkit-scrollbar-thumb { background: red; }\n"
                      "</style></head><body></body></html>")
        << overDefault({{R::Face, web(0x888888)}, {R::Scrollbar, web(0xF1F1F1)}})
        << QStringList{background, missing("Arrow"), missing("3DLight"), missing("Highlight"),
                       missing("Darkshadow"), missing("Shadow")};

    // Face: the !important red beats both the later blue and the inline lime. Track: :root's
    // pseudo-class outweighs html's type selector, giving navy 0x000080. Arrow: the inline style's
    // silver 0xC0C0C0 beats every rule.
    QTest::newRow("the cascade: !important, specificity, the later one")
        << QByteArray("<style>\n"
                      "body { scrollbar-face-color: red !important }\n"
                      "body { scrollbar-face-color: blue }\n"
                      ":root { scrollbar-track-color: navy }\n"
                      "html { scrollbar-track-color: green }\n"
                      "* { scrollbar-arrow-color: olive }\n"
                      "body { scrollbar-arrow-color: teal }\n"
                      "body { scrollbar-arrow-color: maroon }\n"
                      "</style><body style=\"scrollbar-face-color: lime; scrollbar-arrow-color: silver\">")
        << overDefault({{R::Face, web(0xFF0000)}, {R::Scrollbar, web(0x000080)}, {R::Arrow, web(0xC0C0C0)}})
        << QStringList{background, missing("3DLight"), missing("Highlight"), missing("Darkshadow"),
                       missing("Shadow")};

    // var(--marke) resolves through :root to #3366CC. The background shorthand sets Background to
    // black, and half-white rgba laid over it gives #808080. currentColor cannot be resolved, so
    // Arrow keeps the default and is reported.
    QTest::newRow("custom properties and see-through colours")
        << QByteArray("<style>:root { --marke: #3366CC }\n"
                      "body { background: #000 url(stern.gif); scrollbar-face-color: var(--marke);"
                      " scrollbar-track-color: rgba(255, 255, 255, 0.5); scrollbar-arrow-color: currentColor }"
                      "</style>")
        << overDefault({{R::Scrollbar, web(0x808080)}, {R::Face, web(0x3366CC)}, {R::Background, web(0x000000)}})
        << QStringList{QStringLiteral("Arrow: \"currentColor\" ist nicht auflösbar, bleibt beim Standard"),
                       QStringLiteral("Track: rgba(255, 255, 255, 0.5) ist durchscheinend, über den Hintergrund "
                                      "#000000 gelegt: #808080"),
                       missing("3DLight"), missing("Highlight"), missing("Darkshadow"), missing("Shadow")};

    // scrollbar-color's first colour is the thumb (Face) and its second the track; the dark @media
    // block and the print block leave the light scheme alone.
    QTest::newRow("scrollbar-color, the dark one under @media")
        << QByteArray("<style>@charset \"utf-8\";\n"
                      ":root { scrollbar-color: #6a6a6a #f0f0f0; }\n"
                      "@media (prefers-color-scheme: dark) {\n"
                      "  :root { scrollbar-color: hsl(0 0% 40%) rgb(30 30 30); }\n"
                      "}\n"
                      "@media print { :root { scrollbar-color: red blue } }\n"
                      "</style>")
        << overDefault({{R::Face, web(0x6A6A6A)}, {R::Scrollbar, web(0xF0F0F0)}})
        << QStringList{background, missing("Arrow"), missing("3DLight"), missing("Highlight"),
                       missing("Darkshadow"), missing("Shadow")};
}

void TestPageImport::realWorldPages()
{
    QFETCH(QByteArray, page);
    QFETCH(TColorScheme, scheme);
    QFETCH(QStringList, report);
    // Replaces init's test table for this row so system colours resolve through the classic table.
    installSystemColorTable(classicSystemColorTable());
    const PageImport imported = importHtml(page);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QVERIFY2(imported.scheme == scheme, qPrintable(shown(imported.scheme)));
    QCOMPARE(imported.report, report);
}

void TestPageImport::darkVariantAndOptions()
{
    // One page carrying light colours, a hover and an active thumb, a width and a radius, plus a
    // dark @media block.
    const PageImport imported = importHtml(
        "<style>\n"
        ":root { scrollbar-color: #6a6a6a #f0f0f0; }\n"
        "::-webkit-scrollbar { width: 12px }\n"
        "::-webkit-scrollbar-thumb { background-color: #888; border-radius: 6px }\n"
        "::-webkit-scrollbar-thumb:hover { background: #555 }\n"
        "::-webkit-scrollbar-thumb:active { background: rgb(0 0 0 / 50%) }\n"
        "@media screen and (prefers-color-scheme: dark) {\n"
        "  :root { scrollbar-color: hsl(0 0% 40%) rgb(30 30 30); }\n"
        "  ::-webkit-scrollbar-thumb { background-color: #444 }\n"
        "}\n"
        "</style>");
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, web(0x888888)); // the thumb's own rule before scrollbar-color
    QCOMPARE(imported.scheme.Scrollbar, web(0xF0F0F0));
    QVERIFY(imported.dark);
    // Inside the dark block the thumb's own #444 wins over hsl(0 0% 40%), which alone would give
    // 0x666666.
    QCOMPARE(imported.dark->Face, web(0x444444));
    // rgb(30 30 30) is 0x1E per channel.
    QCOMPARE(imported.dark->Scrollbar, web(0x1E1E1E));
    QCOMPARE(imported.thumbHover, std::optional<TColor>(web(0x555555)));
    // 0x80 per channel matches half-transparent black laid over white.
    QCOMPARE(imported.thumbActive, std::optional<TColor>(web(0x808080)));
    // Width 12 comes from ::-webkit-scrollbar, and radius 6 from the thumb's border-radius.
    QCOMPARE(imported.width, std::optional<int>(12));
    QCOMPARE(imported.radius, std::optional<int>(6));

    // The height and the gutter: scrollbar-gutter is the elements' own, not
    // inherited by a scope.
    const QByteArray scoped = "html { scrollbar-gutter: stable both-edges }\n"
                              "::-webkit-scrollbar { width: 8px; height: 4px }\n"
                              "::-webkit-scrollbar-thumb { background: #888 }\n"
                              ".log::-webkit-scrollbar-thumb { background: #444 }\n";
    // PageScope::page() reads the root's own gutter, both-edges, and the unscoped bar's height.
    const PageImport page = importPageText(scoped, true, QStringLiteral("\"stil.css\""), PageScope::page());
    QCOMPARE(page.gutter, std::optional<ScrollbarGutter>(ScrollbarGutter::BothEdges));
    QCOMPARE(page.height, std::optional<int>(4));
    const PageImport log = importPageText(scoped, true, QStringLiteral("\"stil.css\""),
                                          PageScope::of(QStringLiteral(".log")));
    QVERIFY2(log.ok(), qPrintable(log.error));
    QCOMPARE(log.gutter, std::optional<ScrollbarGutter>());
    QCOMPARE(log.height, std::optional<int>(4));
    // A gutter set on .log itself is read for that scope.
    const PageImport own = importPageText(scoped + ".log { scrollbar-gutter: stable }", true,
                                          QStringLiteral("\"stil.css\""), PageScope::of(QStringLiteral(".log")));
    QCOMPARE(own.gutter, std::optional<ScrollbarGutter>(ScrollbarGutter::Stable));
}

// A site's theme toggle as sites write it on the root: the dark colours
// under the condition, the switch and its selectors from where the rules
// stand; conditions that are no theme's, and rules under more contrast,
// leave the light colours alone.
void TestPageImport::themesAsSitesWriteThem_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<TColor>("face");
    QTest::addColumn<bool>("hasDark");
    QTest::addColumn<TColor>("darkFace");
    QTest::addColumn<DarkSwitch>("darkSwitch");
    QTest::addColumn<QString>("darkSelector");
    QTest::addColumn<QString>("lightSelector");
    QTest::addColumn<bool>("moreContrast");
    // Only report lines mentioning "Umschaltung" are compared, those about the dark switch.
    QTest::addColumn<QStringList>("report"); // the lines about the switch

    // Every row starts with these light colours, so Face must stay #888 whatever the dark rules
    // do.
    const QByteArray light = ":root { scrollbar-color: #888 #eee }\n";
    const QString dark = defaultDarkSelector();
    const QString lightSelector = defaultLightSelector();
    const TColor grey = web(0x888888);
    const TColor darker = web(0x444444);
    // An attribute on :root is a Selector switch, reported with the default dark selector.
    QTest::newRow(":root with the attribute")
        << light + ":root[data-theme=\"dark\"] { scrollbar-color: #444 #111 }" << grey << true << darker
        << DarkSwitch::Selector << dark << lightSelector << false << QStringList();
    QTest::newRow("html with the attribute, the pseudo-elements below it")
        << light + "html[data-theme=\"dark\"] ::-webkit-scrollbar-thumb { background: #444 }" << grey << true << darker
        << DarkSwitch::Selector << dark << lightSelector << false << QStringList();
    // A class on html, written both as compound and as descendant, gives the selector ".dark".
    QTest::newRow("html with a class")
        << light + "html.dark::-webkit-scrollbar-thumb, html.dark ::-webkit-scrollbar-thumb { background: #444 }"
        << grey << true << darker << DarkSwitch::Selector << QStringLiteral(".dark") << lightSelector << false
        << QStringList();
    // :where() with a list keeps the whole list as the dark selector.
    QTest::newRow(":root:where() with a list")
        << light + ":root:where(.dark, .night) { scrollbar-color: #444 #111 }" << grey << true << darker
        << DarkSwitch::Selector << QStringLiteral(".dark, .night") << lightSelector << false << QStringList();
    // The media block guarded by :not(.light) plus a class rule gives Both, with ".light" as the
    // light selector.
    QTest::newRow("both switches")
        << light + "@media (prefers-color-scheme: dark) { :root:not(.light) { scrollbar-color: #444 #111 } }\n"
                   ":root.dark { scrollbar-color: #444 #111 }"
        << grey << true << darker << DarkSwitch::Both << QStringLiteral(".dark") << QStringLiteral(".light") << false
        << QStringList();
    // Without :not() in the media block, Both keeps the default light selector.
    QTest::newRow("both switches, the system's for every root")
        << light + "@media (prefers-color-scheme: dark) { :root { scrollbar-color: #444 #111 } }\n"
                   "html:is(.dark) { scrollbar-color: #444 #111 }"
        << grey << true << darker << DarkSwitch::Both << QStringLiteral(".dark") << lightSelector << false
        << QStringList();
    QTest::newRow("the system setting alone")
        << light + "@media (prefers-color-scheme: dark) { ::-webkit-scrollbar-thumb { background: #444 } }" << grey
        << true << darker << DarkSwitch::Media << dark << lightSelector << false << QStringList();
    // :hover and :lang() are not theme conditions; the red thumb is not taken as dark, and Face
    // stays grey.
    QTest::newRow("a condition that is no theme's")
        << light + "html:hover ::-webkit-scrollbar-thumb, html:lang(de) ::-webkit-scrollbar-thumb { background: red }"
        << grey << false << TColor(0) << DarkSwitch::Media << dark << lightSelector << false << QStringList();
    // A condition on the root that styles a child is not read as a theme.
    QTest::newRow("a child of the root under a condition")
        << light + "html.dark > body { scrollbar-color: red blue }" << grey << false << TColor(0) << DarkSwitch::Media
        << dark << lightSelector << false << QStringList();
    // The light selector alone, outside the system setting, is no dark variant.
    QTest::newRow("the light selector without the system setting")
        << light + "html:not(.light) { scrollbar-color: red blue }" << grey << false << TColor(0) << DarkSwitch::Media
        << dark << lightSelector << false << QStringList();
    // The dark selector nested inside the dark media query is not read as a theme either.
    QTest::newRow("the dark selector under the system setting")
        << light + "@media (prefers-color-scheme: dark) { html.dark { scrollbar-color: red blue } }" << grey << false
        << TColor(0) << DarkSwitch::Media << dark << lightSelector << false << QStringList();
    // The dark colours are kept, but the selector carries a pseudo-element, so the switch falls
    // back to Media and the reason is reported.
    QTest::newRow("a condition the scheme cannot hold as a selector")
        << light + "html:is(.dark::before) { scrollbar-color: #444 #111 }" << grey << true << darker
        << DarkSwitch::Media << dark << lightSelector << false
        << QStringList{QStringLiteral("Umschaltung der dunklen Variante: Der Dunkel-Selektor "
                                      "\u201E.dark::before\u201C: an Zeichen 6 steht das Pseudo-Element "
                                      "\u201E::before\u201C; der Bereich ist f\u00FCr Elemente, die Regeln setzen "
                                      "die Pseudo-Elemente selbst; sie gilt nach der Einstellung des Systems")};
    // A more-contrast block sets moreContrast without producing a dark variant.
    QTest::newRow("more contrast")
        << light + "@media (prefers-contrast: more) { ::-webkit-scrollbar-thumb { background: #000 } }" << grey
        << false << TColor(0) << DarkSwitch::Media << dark << lightSelector << true << QStringList();
    // Even combined with the dark query, a more-contrast block counts only as more contrast.
    QTest::newRow("more contrast for the dark colours alone")
        << light + "@media (prefers-color-scheme: dark) and (prefers-contrast: more) {\n"
                   "  :root { scrollbar-color: #000 #fff }\n}"
        << grey << false << TColor(0) << DarkSwitch::Media << dark << lightSelector << true << QStringList();
}

void TestPageImport::themesAsSitesWriteThem()
{
    QFETCH(QByteArray, css);
    QFETCH(TColor, face);
    QFETCH(bool, hasDark);
    QFETCH(TColor, darkFace);
    QFETCH(DarkSwitch, darkSwitch);
    QFETCH(QString, darkSelector);
    QFETCH(QString, lightSelector);
    QFETCH(bool, moreContrast);
    QFETCH(QStringList, report);
    const PageImport imported = importCss(css);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scopes, QStringList{QString()});
    QCOMPARE(imported.scheme.Face, face);
    QCOMPARE(imported.dark.has_value(), hasDark);
    if (hasDark)
        QCOMPARE(imported.dark->Face, darkFace);
    QCOMPARE(imported.darkSwitch, darkSwitch);
    QCOMPARE(imported.darkSelector, darkSelector);
    QCOMPARE(imported.lightSelector, lightSelector);
    QCOMPARE(imported.moreContrast, moreContrast);
    QCOMPARE(imported.report.filter(QStringLiteral("Umschaltung")), report);
    // The options importedDocument builds must keep the switch and the contrast setting, and must
    // pass optionsFault.
    const SchemeDocument document = ::importedDocument(imported, QStringLiteral("stil.css"));
    QCOMPARE(document.options.darkSwitch, darkSwitch);
    QCOMPARE(document.options.moreContrast, moreContrast ? MoreContrast::Automatic : MoreContrast::None);
    QVERIFY2(optionsFault(document.options).isEmpty(), qPrintable(optionsFault(document.options)));
}

// The page for today's browsers and its rules alone (--css), read back,
// give the document they were written from, every option with it: the look
// from the buttons, the gap from the thumb's border, the height from
// ::-webkit-scrollbar, the gutter, the custom properties' prefix from their
// names, more contrast from its @media block, the dark variant from where
// its rules stand (the system setting, a condition on the root, or both)
// with the selectors the rules write, an automatic hover or dark variant
// as such. Written again, the rules are the same.
void TestPageImport::modernPagesKeepTheirRules_data()
{
    QTest::addColumn<SchemeDocument>("document");

    const TColorScheme colours = overDefault({{TColorRole::Face, web(0x3366CC)}, {TColorRole::Arrow, clWhite},
                                              {TColorRole::Scrollbar, web(0xE8EEF8)}});
    // Builds a document on the shared colours with the given look, width, radius and gap, and
    // every other option at its default.
    const auto document = [&](SchemeLook look, int width, int radius, int gap) {
        SchemeDocument d{colours, {}};
        d.options.look = look;
        d.options.width = width;
        d.options.radius = radius;
        d.options.gap = gap;
        return d;
    };
    // Rows are gathered first so that each can be crossed with the four scopes below.
    QList<QPair<QByteArray, SchemeDocument>> rows;
    const auto row = [&rows](const char *name, const SchemeDocument &d) { rows << qMakePair(QByteArray(name), d); };
    row("classic, defaults", document(SchemeLook::Classic, 16, 0, 0));
    SchemeDocument chosen = document(SchemeLook::Classic, 24, 0, 0);
    chosen.options.hover = ColorChoice::chosen(web(0x0000FF));
    row("classic 24, chosen hover", chosen);
    SchemeDocument bothChosen = chosen;
    // An active colour that is a system colour, which asReadBack expects back resolved.
    bothChosen.options.active = ColorChoice::chosen(clBtnShadow);
    row("classic 24, chosen hover, active a system colour", bothChosen);
    row("flat 8, radius 4", document(SchemeLook::Flat, 8, 4, 0));
    SchemeDocument gap = document(SchemeLook::Flat, 12, 6, 2);
    gap.options.hover = ColorChoice::chosen(web(0xFF0000));
    gap.options.active = ColorChoice::chosen(web(0x800000));
    row("flat 12, gap 2, radius 6, chosen colours", gap);
    SchemeDocument dark = document(SchemeLook::Flat, 10, 5, 1);
    dark.options.dark.kind = DarkVariant::Automatic;
    row("flat 10, gap 1, automatic dark variant", dark);
    SchemeDocument classicDark = document(SchemeLook::Classic, 16, 0, 0);
    classicDark.options.dark.kind = DarkVariant::Automatic;
    row("classic, automatic dark variant", classicDark);
    SchemeDocument fromFile = document(SchemeLook::Classic, 16, 0, 0);
    // Dark colours from a file; the 0 in Scrollbar is one more value to carry through.
    fromFile.options.dark = {DarkVariant::FromFile, QStringLiteral("nacht.kwm"),
                             overDefault({{TColorRole::Face, web(0x802020)}, {TColorRole::Scrollbar, 0}})};
    row("classic, dark variant from a file", fromFile);
    SchemeDocument flatFromFile = gap;
    flatFromFile.options.dark = fromFile.options.dark;
    row("flat, dark variant from a file", flatFromFile);

    // The horizontal bar's own thickness; one as thick as the width is none.
    SchemeDocument height = document(SchemeLook::Classic, 16, 0, 0);
    height.options.height = 24;
    row("classic, height 24", height);
    // Height equal to the width of 16, which asReadBack expects to read back as no height.
    height.options.height = 16;
    row("classic, height as the width", height);
    SchemeDocument flatHeight = document(SchemeLook::Flat, 12, 6, 2);
    flatHeight.options.height = 6;
    row("flat 12, height 6", flatHeight);

    SchemeDocument gutter = document(SchemeLook::Classic, 16, 0, 0);
    gutter.options.gutter = ScrollbarGutter::Stable;
    row("classic, gutter stable", gutter);
    SchemeDocument bothEdges = document(SchemeLook::Flat, 8, 4, 0);
    bothEdges.options.gutter = ScrollbarGutter::BothEdges;
    row("flat, gutter on both edges", bothEdges);

    SchemeDocument contrast = document(SchemeLook::Classic, 16, 0, 0);
    contrast.options.moreContrast = MoreContrast::Automatic;
    row("classic, more contrast", contrast);
    SchemeDocument flatContrast = dark;
    flatContrast.options.moreContrast = MoreContrast::Automatic;
    row("flat, more contrast, automatic dark variant", flatContrast);

    // The colours as custom properties, defined on the scope and read back
    // through var().
    SchemeDocument vars = gap;
    vars.options.vars = QStringLiteral("leiste");
    row("flat, custom properties", vars);
    SchemeDocument classicVars = chosen;
    classicVars.options.vars = QStringLiteral("my-bar");
    classicVars.options.dark = fromFile.options.dark;
    row("classic, custom properties, dark variant from a file", classicVars);
    // Changed after its row was added, so the switch rows below use vars with an automatic dark
    // variant and more contrast.
    vars.options.dark.kind = DarkVariant::Automatic;
    vars.options.moreContrast = MoreContrast::Automatic;
    row("flat, custom properties, automatic dark variant, more contrast", vars);

    // The dark switch: the system setting, a selector on the root, both.
    const struct {
        const char *name;
        DarkSwitch darkSwitch;
        const char *dark;
        const char *light;
    } switches[] = {
        {"media", DarkSwitch::Media, "[data-theme=\"dark\"]", "[data-theme=\"light\"]"},
        {"selector", DarkSwitch::Selector, "[data-theme=\"dark\"]", "[data-theme=\"light\"]"},
        {"selector .dark-mode", DarkSwitch::Selector, ".dark-mode", "[data-theme=\"light\"]"},
        {"selector list", DarkSwitch::Selector, ".nacht, [data-mode=\"night\"]", "[data-theme=\"light\"]"},
        {"both", DarkSwitch::Both, "[data-theme=\"dark\"]", "[data-theme=\"light\"]"},
        {"both, own selectors", DarkSwitch::Both, ".dark", ".light, #hell"},
    };
    // 6 switches × 4 bases gives 24 rows; each name states the look, the dark source, the
    // properties and the contrast.
    for (const auto &each : switches) {
        for (const SchemeDocument &base : {classicDark, fromFile, flatContrast, vars}) {
            SchemeDocument switched = base;
            switched.options.darkSwitch = each.darkSwitch;
            switched.options.darkSelector = QString::fromUtf8(each.dark);
            switched.options.lightSelector = QString::fromUtf8(each.light);
            const QByteArray name = QByteArray("dark switch ") + each.name + ", "
                + (base.options.look == SchemeLook::Flat ? "flat" : "classic")
                + (base.options.dark.kind == DarkVariant::FromFile ? ", from a file" : ", automatic")
                + (base.options.vars.isEmpty() ? "" : ", custom properties")
                + (base.options.moreContrast == MoreContrast::Automatic ? ", more contrast" : "");
            rows << qMakePair(name, switched);
        }
    }
    // A switch without a dark variant writes nothing of its selectors.
    SchemeDocument noDark = document(SchemeLook::Classic, 16, 0, 0);
    noDark.options.darkSwitch = DarkSwitch::Both;
    noDark.options.darkSelector = QStringLiteral(".dark");
    row("dark switch both, no dark variant", noDark);

    // Each of them for the page and for scopes: the rules name the scope's
    // elements, and reading groups them back into that one scope.
    for (const QString &scope : {QString(), QStringLiteral(".sidebar"), QStringLiteral("pre, .log"),
                                 QStringLiteral("#main > .log, textarea")})
        for (const auto &[name, each] : std::as_const(rows)) {
            SchemeDocument scoped = each;
            scoped.options.scope = scope;
            QTest::addRow("%s, for %s", name.constData(), scope.isEmpty() ? "the page" : qPrintable(scope)) << scoped;
        }
}

void TestPageImport::modernPagesKeepTheirRules()
{
    QFETCH(SchemeDocument, document);
    // Rejects an invalid row up front, so a fault in the data does not show up as a read-back
    // mismatch.
    QVERIFY2(optionsFault(document.options).isEmpty(), qPrintable(optionsFault(document.options)));
    const SchemeDocument expected = asReadBack(document, QStringLiteral("seite.html"));
    for (const PageImport &imported : {importHtml(BuildModernPage(document).toUtf8()),
                                       importCss(modernStyleRules(document).toUtf8())}) {
        QVERIFY2(imported.ok(), qPrintable(imported.error));
        QCOMPARE(imported.scopes, QStringList{document.options.scope});
        const SchemeDocument back = ::importedDocument(imported, QStringLiteral("seite.html"));
        QCOMPARE(fileLines(back), fileLines(expected));
        QVERIFY(back == expected);
        QCOMPARE(modernStyleRules(back), modernStyleRules(document));
    }
}

void TestPageImport::importedDocument_data()
{
    QTest::addColumn<PageImport>("page");
    QTest::addColumn<SchemeOptions>("expected");

    const TColorScheme colours = overDefault({{TColorRole::Face, web(0x3366CC)}, {TColorRole::Arrow, clWhite}});
    const TColorScheme dark = overDefault({{TColorRole::Face, web(0x444444)}, {TColorRole::Scrollbar, web(0x1E1E1E)}});
    // A PageImport holding only colours, with the width and radius left unset when none is given.
    const auto page = [&](std::optional<int> width, std::optional<int> radius) {
        PageImport imported;
        imported.scheme = colours;
        imported.width = width;
        imported.radius = radius;
        return imported;
    };
    const auto options = [](int width, int radius) {
        SchemeOptions expected;
        expected.width = width;
        expected.radius = radius;
        return expected;
    };

    // With nothing but colours, importedDocument gives default options.
    QTest::newRow("no options") << page({}, {}) << SchemeOptions{};
    {
        PageImport full = page(12, 6);
        full.dark = dark;
        full.thumbHover = web(0x555555);
        full.thumbActive = clBlack;
        SchemeOptions expected = options(12, 6);
        expected.hover = ColorChoice::chosen(web(0x555555));
        expected.active = ColorChoice::chosen(clBlack);
        expected.dark.kind = DarkVariant::FromFile;
        // The dark variant is named after the file name passed at the call below.
        expected.dark.fileName = QStringLiteral("alt/seite.html");
        expected.dark.colors = dark;
        QTest::newRow("every option") << full << expected;
    }
    // 2 is the narrowest width kept; the radius of 1 is exactly half of it.
    QTest::newRow("narrowest width") << page(2, 1) << options(2, 1);
    QTest::newRow("widest width, full pill") << page(64, 32) << options(64, 32);
    // A width of 1 or 65 falls outside the kept range 2 to 64 and gives the default 16, with
    // radius 0 when none is given.
    QTest::newRow("width below its range") << page(1, {}) << options(16, 0);
    QTest::newRow("width above its range") << page(65, {}) << options(16, 0);
    // Over half the width the browsers draw the pill that half the width gives.
    QTest::newRow("radius over half the width") << page(10, 6) << options(10, 5);
    // The radius is measured against the width that is kept, not the page's.
    QTest::newRow("radius against the default width") << page(100, 10) << options(16, 8);
    // Width 0 is not kept; 8 fits the default 16 exactly.
    QTest::newRow("radius within the default width") << page(0, 8) << options(16, 8);
    // A negative radius gives 0.
    QTest::newRow("negative radius") << page({}, -1) << options(16, 0);
}

void TestPageImport::importedDocument()
{
    QFETCH(PageImport, page);
    QFETCH(SchemeOptions, expected);
    const SchemeDocument document = ::importedDocument(page, QStringLiteral("alt/seite.html"));
    QCOMPARE(document.colors, page.scheme);
    // A PageImport carries no look or gap, so every document built here is classic with gap 0.
    QCOMPARE(document.options.look, SchemeLook::Classic);
    QCOMPARE(document.options.width, expected.width);
    QCOMPARE(document.options.radius, expected.radius);
    QCOMPARE(document.options.gap, 0);
    QVERIFY(document.options.hover == expected.hover);
    QVERIFY(document.options.active == expected.active);
    QVERIFY(document.options.dark == expected.dark);
    // What the scheme file carries reads back whole, dark colours included.
    QVERIFY(SchemeDocumentFromText(SchemeDocumentBytes(document)).document == document);
}

void TestPageImport::cssSyntax_data()
{
    QTest::addColumn<QByteArray>("css");
    // The track rule added by cssSyntax supplies a colour, so a dropped rule leaves Face at
    // clBtnFace rather than failing the import.
    QTest::addColumn<TColor>("face"); // clBtnFace: the rule was not read

    QTest::newRow("comment inside a value") << QByteArray("body{scrollbar-face-color:/*x*/#123456/**/}")
                                            << web(0x123456);
    // By CSS escape rules \6F followed by a space reads as "o", making the selector body.
    QTest::newRow("escaped selector") << QByteArray("b\\6F dy{scrollbar-face-color:#111}") << web(0x111111);
    QTest::newRow("escaped property") << QByteArray("body{scrollbar-face-colo\\r:#121212}") << web(0x121212);
    QTest::newRow("a string is no colour") << QByteArray("body{scrollbar-face-color:\"#222\"}") << clBtnFace;
    // Invalid declarations and the block value are skipped up to the next semicolon, so the last
    // face colour, #444, wins.
    QTest::newRow("recovery inside the block")
        << QByteArray("body{scrollbar-face-color:#333;;foo;bar:{x;y};12px;scrollbar-face-color:#444}")
        << web(0x444444);
    // The newline ends the string as a bad string, which ends its declaration; the next
    // declaration is still read.
    QTest::newRow("a bad string ends its declaration")
        << QByteArray("body{content:\"a\nb; scrollbar-face-color:#999}") << web(0x999999);
    QTest::newRow("@media screen is entered") << QByteArray("@media screen{body{scrollbar-face-color:#555}}")
                                              << web(0x555555);
    QTest::newRow("@supports is entered")
        << QByteArray("@supports not selector(::-webkit-scrollbar-thumb){body{scrollbar-face-color:#565656}}")
        << web(0x565656);
    // Only media that apply to the screen are entered.
    QTest::newRow("@media print is not") << QByteArray("@media print{body{scrollbar-face-color:#666}}")
                                         << clBtnFace;
    QTest::newRow("other at-rules are passed by")
        << QByteArray("@font-face{src:url(x.woff)}@import url(\"a.css\") ;body{scrollbar-face-color:#777}")
        << web(0x777777);
    QTest::newRow("a comment left open at the end")
        << QByteArray("body{scrollbar-face-color:#888}/* nie geschlossen") << web(0x888888);
    QTest::newRow("upper case") << QByteArray("BODY{SCROLLBAR-FACE-COLOR:#AAA}") << web(0xAAAAAA);
    // !important may contain blanks and a comment and be in any case; it beats the later #CCC.
    QTest::newRow("!important with blanks and a comment")
        << QByteArray("body{scrollbar-face-color:#BBB ! /**/ IMPORTANT}body{scrollbar-face-color:#CCC}")
        << web(0xBBBBBB);
    QTest::newRow("selector list") << QByteArray("h1, body , .x{scrollbar-face-color:#DDD}") << web(0xDDDDDD);
    // A descendant of html is not the root, so the rule is ignored.
    QTest::newRow("a descendant is not the page")
        << QByteArray("html body{scrollbar-face-color:#EEE}") << clBtnFace;
    // HTML comment marks are ignored at the top level of a sheet; #123 expands to 0x112233.
    QTest::newRow("HTML comment marks") << QByteArray("<!-- body{scrollbar-face-color:#123} -->")
                                        << web(0x112233);
    // The stray brace becomes part of the next rule's selector and invalidates it; the arrow rule
    // after it is read, but Face is never set.
    QTest::newRow("a stray brace costs the next rule")
        << QByteArray("} body{scrollbar-face-color:#321} body{scrollbar-arrow-color:red}") << clBtnFace;
    // A block left open at the end of the input still applies.
    QTest::newRow("an unclosed block still counts") << QByteArray("body{scrollbar-face-color:#456") << web(0x445566);
    // A trailing selector with no block is discarded, and the rule before it stands.
    QTest::newRow("a rule without a block is dropped")
        << QByteArray("body{scrollbar-face-color:#654} body") << web(0x665544);
}

void TestPageImport::cssSyntax()
{
    QFETCH(QByteArray, css);
    QFETCH(TColor, face);
    // Without this prefix, rows whose rule is dropped would have no scrollbar colour at all and
    // end in an error, as leer.html does.
    const PageImport imported = importCss("html{scrollbar-track-color:#000}\n" + css);
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    QCOMPARE(imported.scheme.Face, face);
}

void TestPageImport::deepNestingAndLongInput()
{
    // gumbo's tree builder is quadratic in the depth; the page must still
    // read (a test time-out would catch a quadratic pass).
    const QByteArray html = QByteArray("<div>").repeated(200000) + "<style>body{scrollbar-face-color:#010203}</style>"
        + QByteArray("<b><i>").repeated(50000) + QByteArray(100000, 'x');
    // 200000 nested divs, 50000 inline pairs and 100000 characters of text around one style
    // element.
    QCOMPARE(importHtml(html).scheme.Face, web(0x010203));

    // Nesting beyond what the reader keeps is skipped whole, to its end.
    const QByteArray css = "a{b:" + QByteArray("(").repeated(200000) + QByteArray(")").repeated(200000)
        + "}\nbody{scrollbar-face-color:#040506}" + QByteArray("{[").repeated(100000);
    const PageImport deep = importCss(css);
    QVERIFY2(deep.ok(), qPrintable(deep.error));
    QCOMPARE(deep.scheme.Face, web(0x040506));

    // The first body's style attribute must survive a broken tag and 100000 repeated body tags.
    const QByteArray body = "<body style=\"scrollbar-face-color:#070809\">"
        + QByteArray("<body a").repeated(1).append(QByteArray("<body x=1 y=2>").repeated(100000));
    QCOMPARE(importHtml(body).scheme.Face, web(0x070809));
}

void TestPageImport::linkedSheetsStayInTheFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("seite/css")));
    // A sheet above the page's folder, which must not be read directly, through @import or through
    // a link.
    QVERIFY(writeContent(dir.filePath(QStringLiteral("geheim.css")), "body{scrollbar-arrow-color:#FF0000}"));
    QVERIFY(writeContent(dir.filePath(QStringLiteral("seite/css/site.css")),
                 "@import \"mehr.css\";\n@import url(../../geheim.css);\nbody{scrollbar-face-color:#336699}"));
    QVERIFY(writeContent(dir.filePath(QStringLiteral("seite/css/mehr.css")), "body{scrollbar-track-color:#EEEEEE}"));
    // A symlink inside the folder that points outside; it is reported as outside, so the link's
    // target is checked and not just its name.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("geheim.css")), dir.filePath(QStringLiteral("seite/css/link.css"))));
    QVERIFY(writeContent(dir.filePath(QStringLiteral("seite/alt.html")),
                 "<html><head>\n"
                 "<link rel=\"stylesheet\" href=\"css/site.css?v=2\">\n"
                 "<link rel=\"stylesheet\" href=\"../geheim.css\">\n"
                 "<link rel=\"stylesheet\" href=\"css/link.css\">\n"
                 "<link rel=\"stylesheet\" href=\"https://example.com/stil.css\">\n"
                 "<link rel=\"stylesheet\" href=\"file:///etc/passwd\">\n"
                 "<link rel=\"stylesheet\" href=\"/etc/stil.css\">\n"
                 "<link rel=\"stylesheet\" href=\"fehlt.css\">\n"
                 "<link rel=\"icon\" href=\"favicon.ico\">\n"
                 "</head><body></body></html>"));

    installSystemColorTable(classicSystemColorTable());
    // The links' href values are resolved against seite/, the page's folder; the query ?v=2 does
    // not stop site.css from being found.
    const PageImport imported = importPage(dir.filePath(QStringLiteral("seite/alt.html")));
    QVERIFY2(imported.ok(), qPrintable(imported.error));
    // Face comes from site.css and Scrollbar from the mehr.css it imports; Arrow keeps the classic
    // default because geheim.css was never read.
    QCOMPARE(imported.scheme.Face, web(0x336699));
    QCOMPARE(imported.scheme.Scrollbar, web(0xEEEEEE));
    QCOMPARE(imported.scheme.Arrow, clBtnText);
    const QString outside = QStringLiteral(": nur Dateien im Ordner der Seite oder darunter werden gelesen");
    const QString missing = QStringLiteral(": nicht gefunden (Stilvorlagen übersprungen, siehe oben), bleibt beim Standard");
    // site.css's refused import comes first, then the links in page order; the icon link is no
    // stylesheet and is not reported.
    QCOMPARE(imported.report,
             (QStringList{QStringLiteral("Stilvorlage \"../../geheim.css\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"../geheim.css\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"css/link.css\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"https://example.com/stil.css\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"file:///etc/passwd\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"/etc/stil.css\" übersprungen") + outside,
                          QStringLiteral("Stilvorlage \"fehlt.css\" übersprungen: gibt es nicht"),
                          QStringLiteral("Background: nicht gefunden, bleibt Weiß (#FFFFFF)"),
                          QStringLiteral("Arrow") + missing, QStringLiteral("3DLight") + missing,
                          QStringLiteral("Highlight") + missing, QStringLiteral("Darkshadow") + missing,
                          QStringLiteral("Shadow") + missing}));
}

void TestPageImport::errors()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(writeContent(dir.filePath(QStringLiteral("leer.html")), "<html><body style=\"color: red\"><p>nichts</p>"));
    // One byte over 16 MiB, which the limit named in the expected error refuses.
    QVERIFY(writeContent(dir.filePath(QStringLiteral("gross.css")), QByteArray(16 * 1024 * 1024 + 1, ' ')));

    const struct {
        QString name;
        QString error;
    } cases[] = {
        {QStringLiteral("leer.html"), QStringLiteral("In \"%1/leer.html\" steht keine Farbe für die Bildlaufleiste")},
        {QStringLiteral("fehlt.html"), QStringLiteral("Die Seite \"%1/fehlt.html\" gibt es nicht")},
        {QStringLiteral("."), QStringLiteral("Die Seite \"%1/.\" ist ein Ordner")},
        {QStringLiteral("gross.css"), QStringLiteral("Die Seite \"%1/gross.css\" ist größer als 16 MiB (16777216 Bytes)")},
    };
    for (const auto &c : cases) {
        const PageImport imported = importPage(dir.filePath(c.name));
        // %1 stands for the temporary folder's path, which differs on every run.
        QCOMPARE(imported.error, c.error.arg(dir.path()));
        // On any error the scheme stays DefaultScheme and nothing is reported.
        QCOMPARE(imported.scheme, DefaultScheme);
        QCOMPARE(imported.report, QStringList());
    }
}

// QtTest's main without a GUI application object.
QTEST_GUILESS_MAIN(TestPageImport)
#include "tst_pageimport.moc"
