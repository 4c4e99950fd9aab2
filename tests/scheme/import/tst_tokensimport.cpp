// Design tokens read back: what the tokens form writes gives back the
// document, system colours and every option too; an edited token counts;
// tokens from elsewhere take the defaults; and each fault is named with
// its place and what it takes, in German.
#include "exportform.h"
#include "schemetesting.h"
#include "selectorlist.h"
#include "tokensimport.h"
#include "workedpage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Each test writes a scheme document out with the tokens export form, feeds the bytes to
// tokensDocument or importTokens, and compares the document or error that comes back. tokensOf is
// the one path from a document to token bytes, and edited builds on it to change or remove one
// value deep in the worked scheme's JSON, so every fault row differs from a valid file in a single
// place. The fault rows also require that a failed read leaves the document at its defaults.
// SchemeDocument is declared a metatype so QTest data columns can carry it.
Q_DECLARE_METATYPE(SchemeDocument)

namespace {

// The export is turned into UTF-8 bytes, the same form tokensDocument reads from a file, so a
// round trip goes through the exporter's real text.
QByteArray tokensOf(const SchemeDocument &document)
{
    return exportText(ExportForm::Tokens, document, {}).toUtf8();
}

// The tokens of the worked scheme with one value replaced, by its path.
QByteArray edited(const QList<const char *> &names, const QJsonValue &value)
{
    QStringList path;
    for (const char *name : names)
        path << QString::fromUtf8(name);
    SchemeDocument document;
    document.colors = workedScheme;
    // The worked scheme's own export is the base, so the only difference from a valid file is the
    // value set below.
    QJsonObject root = QJsonDocument::fromJson(tokensOf(document)).object();
    // The lambda names itself through std::function so it can recurse. Each level works on a copy,
    // because value() returns a copy, and the changed child is written back into its parent on the
    // way out. A group missing on the path becomes an empty object through toObject(). For
    // {"scrollbar", "color", "face"} it descends twice and then acts on face inside color.
    const std::function<QJsonObject(QJsonObject, qsizetype)> set = [&](QJsonObject object, qsizetype at) {
        if (at + 1 == path.size()) {
            // An undefined value means the key is removed; the "colour missing" row uses this.
            if (value.isUndefined())
                object.remove(path[at]);
            else
                object.insert(path[at], value);
        } else {
            object.insert(path[at], set(object.value(path[at]).toObject(), at + 1));
        }
        return object;
    };
    return QJsonDocument(set(root, 0)).toJson();
}

// A key of the extension, and a message about it.
QList<const char *> own(const char *key)
{
    // The path of an extension key, in the list form that edited takes.
    return {"$extensions", "de.vorlind.mykolbrin", key};
}
// Messages name extension keys by their dotted path; rest starts with the dot or separator that
// follows it.
QString ext(const char *rest)
{
    return QStringLiteral("$extensions.de.vorlind.mykolbrin") + QString::fromUtf8(rest);
}

} // namespace

class TestTokensImport : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void editedTokenWinsOverSystemColour();
    void tokensFromElsewhere();
    void faults_data();
    void faults();
    void fileFaultsNameTheFile();
};

void TestTokensImport::roundTrip_data()
{
    QTest::addColumn<SchemeDocument>("document");
    // An empty document keeps system colours, so this row checks that they come back as system
    // colours and not as fixed hex values.
    QTest::newRow("default: system colours") << SchemeDocument{};
    SchemeDocument d;
    d.colors = workedScheme;
    QTest::newRow("worked, default options") << d;
    SchemeDocument flat = d;
    flat.options.look = SchemeLook::Flat;
    flat.options.width = 10;
    flat.options.radius = 5;
    flat.options.gap = 4;
    flat.options.hover = ColorChoice::chosen(web(0x123456));
    // Active is set to a system colour while hover is a web colour, so one document holds both
    // kinds of chosen state.
    flat.options.active = ColorChoice::chosen(clBtnShadow);
    flat.options.height = 10; // as wide as the bar, yet chosen
    QTest::newRow("flat, chosen states, a system colour among them") << flat;
    SchemeDocument dark = d;
    dark.options.dark.kind = DarkVariant::Automatic;
    dark.options.darkSwitch = DarkSwitch::Both;
    dark.options.darkSelector = QStringLiteral(".nacht, [data-modus=\"dunkel\"]");
    dark.options.lightSelector = QStringLiteral(".tag");
    // The scope has extra spaces and a combinator, so the row shows that this text still compares
    // equal after the round trip.
    dark.options.scope = QStringLiteral(" pre,  .log > code ");
    dark.options.vars = QStringLiteral("leiste");
    dark.options.moreContrast = MoreContrast::Automatic;
    dark.options.gutter = ScrollbarGutter::BothEdges;
    dark.options.height = 30;
    QTest::newRow("automatic dark, every option") << dark;
    SchemeDocument file = d;
    file.options.dark.kind = DarkVariant::FromFile;
    // A path with a space in it has to come back whole.
    file.options.dark.fileName = QStringLiteral("/tmp/Nacht blau.kwm");
    // The dark variant itself holds system colours, which must be kept apart from the worked
    // colours of the light scheme.
    file.options.dark.colors = DefaultScheme;
    file.options.darkSwitch = DarkSwitch::Selector;
    QTest::newRow("dark from a file of system colours") << file;
    SchemeDocument unnamed = file;
    // With no file name, the dark colours come back only from the tokens; the grey face keeps them
    // different from the defaults.
    unnamed.options.dark.fileName.clear();
    unnamed.options.dark.colors.Face = web(0x808080);
    QTest::newRow("dark from a file without a name") << unnamed;
}

void TestTokensImport::roundTrip()
{
    QFETCH(SchemeDocument, document);
    const TokensImport read = tokensDocument(tokensOf(document));
    QVERIFY2(read.ok(), qPrintable(read.error));
    // Colours use QCOMPARE so a mismatch prints both values; options only have operator==, so they
    // use QVERIFY.
    QCOMPARE(read.document.colors, document.colors);
    QVERIFY(read.document.options == document.options);
}

void TestTokensImport::editedTokenWinsOverSystemColour()
{
    // The default scheme's face is a system colour; a face edited in the
    // tokens is a colour of its own.
    QByteArray tokens = tokensOf(SchemeDocument{});
    // The export holds the resolved face colour in lower-case HTML form; the check shows the
    // system colour was written out as a colour value.
    const QByteArray face = ColorToHtml(clBtnFace).toLower().toLatin1();
    QVERIFY(tokens.contains(face));
    QJsonObject root = QJsonDocument::fromJson(tokens).object();
    QJsonObject scrollbar = root.value(u"scrollbar").toObject();
    QJsonObject colors = scrollbar.value(u"color").toObject();
    // "#123" is the short form; the check below expects every digit doubled, giving 0x112233.
    colors.insert(QStringLiteral("face"), QJsonObject{{QStringLiteral("$value"), QStringLiteral("#123")}});
    scrollbar.insert(QStringLiteral("color"), colors);
    root.insert(QStringLiteral("scrollbar"), scrollbar);
    const TokensImport read = tokensDocument(QJsonDocument(root).toJson());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.document.colors.Face, web(0x112233));
    // The scrollbar token was not edited, so it must still read back as the system colour.
    QCOMPARE(read.document.colors.Scrollbar, clScrollBar);
}

void TestTokensImport::tokensFromElsewhere()
{
    // The newer format's objects, no $type, no extension: the defaults.
    QByteArray json = "{\"scrollbar\": {\"color\": {";
    // Every colour is given in the object form with colorSpace and hex, and none has a $type.
    const char *names[] = {"arrow", "track", "3dlight", "highlight", "darkshadow", "shadow", "face", "background"};
    for (const char *name : names)
        json += QByteArray("\"") + name + "\": {\"$value\": {\"colorSpace\": \"srgb\", \"hex\": \"#a6caf0\"}},";
    // Drops the comma left after the last colour.
    json.chop(1);
    // Width is a dimension object with value and unit, and height is a plain "24px" string.
    // Everything not given here, including the extension, must take its default.
    json += "}, \"size\": {\"width\": {\"$type\": \"dimension\", \"$value\": {\"value\": 20, \"unit\": \"px\"}},"
            "\"height\": {\"$value\": \"24px\"}}}}";
    const TokensImport read = tokensDocument(json);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.document.colors.Face, web(0xa6caf0));
    QCOMPARE(read.document.colors.Background, web(0xa6caf0));
    // Default options except for the two sizes the file gives.
    SchemeOptions expected;
    expected.width = 20;
    expected.height = 24;
    QVERIFY(read.document.options == expected);
}

void TestTokensImport::faults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("no JSON") << QByteArray("{\"scrollbar\": ") << "Kein JSON: Fehler bei Zeichen 15";
    QTest::newRow("a list") << QByteArray("[1]") << "Die Tokens müssen ein JSON-Objekt sein, nicht eine Liste";
    // A missing top-level group is named with a leading dot.
    QTest::newRow("no group") << QByteArray("{}") << ".scrollbar fehlt";
    QTest::newRow("colour missing") << edited({"scrollbar", "color", "face"}, QJsonValue::Undefined)
                                    << "scrollbar.color.face fehlt";
    QTest::newRow("colour a number") << edited({"scrollbar", "color", "face", "$value"}, 12)
                                     << "scrollbar.color.face.$value nimmt eine Farbe als \"#RRGGBB\" oder \"#RGB\", "
                                        "nicht 12";
    QTest::newRow("colour a name") << edited({"scrollbar", "color", "track", "$value"}, QStringLiteral("red"))
                                   << "scrollbar.color.track.$value nimmt eine Farbe als \"#RRGGBB\" oder \"#RGB\", "
                                      "nicht \"red\"";
    QTest::newRow("token of another type") << edited({"scrollbar", "color", "arrow", "$type"}, QStringLiteral("dimension"))
                                           << "scrollbar.color.arrow.$type nimmt color, nicht \"dimension\"";
    QTest::newRow("token no object") << edited({"scrollbar", "color", "arrow"}, true)
                                     << "scrollbar.color.arrow nimmt eine Gruppe (ein JSON-Objekt), nicht true";
    QTest::newRow("size in em") << edited({"scrollbar", "size", "width", "$value"}, QStringLiteral("1em"))
                                << "scrollbar.size.width.$value nimmt ganze Pixel wie \"16px\", nicht \"1em\"";
    QTest::newRow("size a fraction") << edited({"scrollbar", "size", "gap", "$value"}, QStringLiteral("1.5px"))
                                     << "scrollbar.size.gap.$value nimmt ganze Pixel wie \"16px\", nicht \"1.5px\"";
    // 100 parses as whole pixels, so the fault comes from the range check on the size group, 2 to
    // 64, and not from the value format.
    QTest::newRow("width out of range") << edited({"scrollbar", "size", "width", "$value"}, QStringLiteral("100px"))
                                        << "scrollbar.size: Die Breite muss zwischen 2 und 64 Pixeln liegen, nicht bei 100";
    QTest::newRow("look unknown") << edited(own("look"), QStringLiteral("rund"))
                                  << ext(".look nimmt \"classic\" oder \"flat\", nicht \"rund\"");
    QTest::newRow("look a number") << edited(own("look"), 1) << ext(".look nimmt einen Text, nicht 1");
    QTest::newRow("hover unknown") << edited(own("hover"), QStringLiteral("ja"))
                                   << ext(".hover nimmt \"auto\" oder \"chosen\", nicht \"ja\"");
    QTest::newRow("dark unknown") << edited(own("dark"), QStringLiteral("nachts"))
                                  << ext(".dark nimmt \"none\", \"auto\" oder \"file\", nicht \"nachts\"");
    // Choosing a dark variant from a file needs scrollbar.dark, which the worked export does not
    // have.
    QTest::newRow("dark file without colours") << edited(own("dark"), QStringLiteral("file"))
                                               << "scrollbar.dark fehlt";
    // The expected text is built from readSelectorList and customPropertyPrefixFault, so these
    // rows follow their wording and check only the prefix that names the extension key.
    QTest::newRow("scope no selector") << edited(own("scope"), QStringLiteral("a["))
                                       << ext(".scope: ") + readSelectorList(u"a[", QStringLiteral("Der Bereich")).fault;
    QTest::newRow("prefix no name") << edited(own("vars"), QStringLiteral("a b"))
                                    << ext(".vars: ") + customPropertyPrefixFault(u"a b");
    QTest::newRow("system colour no number")
        << edited(own("systemColors"), QJsonObject{{QStringLiteral("face"), QStringLiteral("x")}})
        << ext(".systemColors.face nimmt eine ganze Zahl (einen Farbwert), nicht \"x\"");
    // The whole extension group is replaced by a number.
    QTest::newRow("extension no object") << edited({"$extensions"}, 3) << "$extensions nimmt ein JSON-Objekt, nicht 3";
}

void TestTokensImport::faults()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const TokensImport read = tokensDocument(json);
    QCOMPARE(read.error, error);
    // A failed read must leave the document at its defaults, not half filled.
    QVERIFY(read.document == SchemeDocument{});
}

void TestTokensImport::fileFaultsNameTheFile()
{
    // The directory and its files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.json"));
    QCOMPARE(importTokens(missing).error, QStringLiteral("Die Tokendatei \"%1\" gibt es nicht").arg(missing));
    QCOMPARE(importTokens(dir.path()).error, QStringLiteral("Die Tokendatei \"%1\" ist ein Ordner").arg(dir.path()));
    QFile file(dir.filePath(QStringLiteral("a.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    // A fault in the content carries the quoted file name before the path message.
    QCOMPARE(importTokens(file.fileName()).error, QStringLiteral("\"%1\": .scrollbar fehlt").arg(file.fileName()));
    // The upper-case ".JSON" is still accepted as a tokens file name.
    QVERIFY(isTokensFileName(QStringLiteral("a.tokens.JSON")));
    QVERIFY(!isTokensFileName(QStringLiteral("a.html")));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTokensImport)
#include "tst_tokensimport.moc"
