// The exported forms drawn by Debian's Chromium (headless, shooter.h): for
// the table of formcases.h, the pages styled by the Tailwind CLI's builds
// of the tailwind form (as it comes, with nested rules, and minified, flat)
// and by the vars form look exactly as the page styled by the css form,
// pixel for pixel: the same markup, the same
// engine, only the style sheet differs, so any difference is a rule the form
// got wrong. A dark variant is shown dark as well, by the media feature and
// by the dark selector on the root, as its switch has them. The Tailwind CLI
// runs once for all cases (tests/validate/exportforms.mjs).
#include "browsertest.h"
#include "formcases.h"
#include "shooter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString cli = QStringLiteral(KOLBRIN_CLI);

// The track's colour as kolbrin-cli show gives it: Scrollbar=, or
// Dark.Scrollbar= for the dark variant.
QRgb shownTrack(const QString &scheme, bool dark)
{
    const ProcessRun shown = runProcess(cli, {QStringLiteral("show"), scheme});
    const QByteArray key = dark ? "Dark.Scrollbar=" : "Scrollbar=";
    for (const QByteArray &line : shown.out.split('\n'))
        if (line.startsWith(key))
            return QRgb(line.right(6).toUInt(nullptr, 16));
    return 0xFFFFFFFF; // no colour of a screenshot
}

// Where two screenshots differ: the count and the bounding box.
QString differenceOf(const QImage &expected, const QImage &got)
{
    if (expected.size() != got.size())
        return QStringLiteral("sizes differ");
    int count = 0, left = expected.width(), top = expected.height(), right = -1, bottom = -1;
    QPoint first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == got.pixel(x, y))
                continue;
            if (count++ == 0)
                first = QPoint(x, y);
            left = qMin(left, x);
            top = qMin(top, y);
            right = qMax(right, x);
            bottom = qMax(bottom, y);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, within x %2..%3, y %4..%5; the first at (%6, %7), #%8 for #%9")
        .arg(count)
        .arg(left)
        .arg(right)
        .arg(top)
        .arg(bottom)
        .arg(first.x())
        .arg(first.y())
        .arg(got.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestChromiumExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formsDrawAsTheCssForm_data();
    void formsDrawAsTheCssForm();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BrowserShooter> m_shooter;
    QHash<QString, QString> m_faults; // a case's name: what went wrong before Chromium
    int m_pages = 0;                  // every page a name of its own
};

void TestChromiumExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral(KOLBRIN_VALIDATE_DIR "/node_modules/@tailwindcss/cli/package.json")),
             "the Tailwind CLI is missing: make test installs it (tools/install-npm-deps)");
    QJsonArray jobs;
    for (const FormCase &formCase : formCases()) {
        const QString name = QString::fromLatin1(formCase.name);
        const QString folder = m_dir.filePath(name);
        const QByteArray fault = writeExports(cli, folder, formCase);
        if (!fault.isEmpty()) {
            m_faults.insert(name, QString::fromUtf8(fault));
            continue;
        }
        const QString utility = tailwindUtility(contentOf(folder + QStringLiteral("/tailwind.css")));
        QVERIFY(writeContent(folder + QStringLiteral("/content.html"),
                             exportTestPage(QStringLiteral("built.css"), utility, formCase.scoped())));
        QVERIFY(writeContent(folder + QStringLiteral("/input.css"),
                             tailwindInput(QStringLiteral("./tailwind.css"), QStringLiteral("./content.html"))));
        for (const bool minify : {false, true})
            jobs << QJsonObject{{QStringLiteral("kind"), QStringLiteral("tailwind")},
                                {QStringLiteral("name"), name + (minify ? QStringLiteral("/minified") : QString())},
                                {QStringLiteral("input"), folder + QStringLiteral("/input.css")},
                                {QStringLiteral("out"), folder + (minify ? QStringLiteral("/minified.css")
                                                                         : QStringLiteral("/built.css"))},
                                {QStringLiteral("minify"), minify}};
    }
    const QString jobFile = m_dir.filePath(QStringLiteral("jobs.json"));
    QVERIFY(writeContent(jobFile, QJsonDocument(jobs).toJson()));
    const ProcessRun run = runProcess(QStringLiteral("node"),
                                      {QStringLiteral(KOLBRIN_VALIDATE_DIR "/exportforms.mjs"), jobFile},
                                      {.timeoutMs = 240000});
    QVERIFY2(run.exitCode == 0, run.report().constData());
    const QJsonObject results = QJsonDocument::fromJson(run.out).object();
    for (auto it = results.begin(); it != results.end(); ++it)
        if (it.value().toObject().contains(QStringLiteral("error")))
            m_faults.insert(it.key().section(u'/', 0, 0),
                            it.value().toObject().value(QStringLiteral("error")).toString());

    m_shooter = std::make_unique<BrowserShooter>(Engine::Chromium);
    QVERIFY2(m_shooter->start(), qPrintable(m_shooter->error()));
}

void TestChromiumExport::cleanupTestCase()
{
    if (m_shooter)
        m_shooter->stop();
}

void TestChromiumExport::formsDrawAsTheCssForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("scoped");
    QTest::addColumn<bool>("darkMedia");    // shown with prefers-color-scheme: dark
    QTest::addColumn<QString>("rootTheme"); // the root's data-theme, if any
    QTest::addColumn<bool>("darkShown");    // the dark variant is what should show
    for (const FormCase &formCase : formCases()) {
        const QString name = QString::fromLatin1(formCase.name);
        const bool scoped = formCase.scoped();
        const QString &how = formCase.darkSwitch;
        QTest::addRow("%s light", formCase.name) << name << scoped << false << QString() << false;
        if (how == QLatin1String("media") || how == QLatin1String("both"))
            QTest::addRow("%s dark by media", formCase.name) << name << scoped << true << QString() << true;
        if (how == QLatin1String("selector") || how == QLatin1String("both"))
            QTest::addRow("%s dark by selector", formCase.name) << name << scoped << false << QStringLiteral("dark")
                                                                 << true;
        if (how == QLatin1String("both"))
            QTest::addRow("%s light selector under dark media", formCase.name)
                << name << scoped << true << QStringLiteral("light") << false;
    }
}

void TestChromiumExport::formsDrawAsTheCssForm()
{
    QFETCH(QString, name);
    QFETCH(bool, scoped);
    QFETCH(bool, darkMedia);
    QFETCH(QString, rootTheme);
    QFETCH(bool, darkShown);
    QVERIFY2(!m_faults.contains(name), qPrintable(m_faults.value(name)));

    const QString folder = m_dir.filePath(name);
    const QString utility = tailwindUtility(contentOf(folder + QStringLiteral("/tailwind.css")));
    const QString root = rootTheme.isEmpty() ? QString() : QStringLiteral(" data-theme=\"%1\"").arg(rootTheme);
    const ShotMedia media{.dark = darkMedia};
    // The css form, the Tailwind build as it comes (nested rules) and
    // minified (flat), the vars form.
    constexpr int forms = 4;
    const QString sheets[forms] = {QStringLiteral("css.css"), QStringLiteral("built.css"),
                                   QStringLiteral("minified.css"), QStringLiteral("vars.css")};
    const char *formNames[forms] = {"css", "tailwind", "tailwind-minified", "vars"};
    QImage shots[forms];
    for (int i = 0; i < forms; ++i) {
        const QString page = folder + QStringLiteral("/page-%1.html").arg(++m_pages);
        QVERIFY(writeContent(page, exportTestPage(sheets[i], utility, scoped, root)));
        shots[i] = m_shooter->shoot(page, media);
        QVERIFY2(!shots[i].isNull(), qPrintable(m_shooter->error()));
    }

    // The css form's page shows the scheme's track in the box's bar, below
    // its thumb and above its buttons: the rules did apply.
    const QRgb track = shownTrack(folder + QStringLiteral("/scheme.kwm"), darkShown);
    const QRgb seen = shots[0].pixel(200 - 3, 180) & 0xFFFFFF;
    QVERIFY2(seen == track, qPrintable(QStringLiteral("the css form's track is #%1, not #%2 (%3)")
                                           .arg(seen, 6, 16, QLatin1Char('0'))
                                           .arg(track, 6, 16, QLatin1Char('0'))
                                           .arg(keepScreenshot(shots[0], QStringLiteral("export-css")))));

    QStringList faults;
    for (int i = 1; i < forms; ++i) {
        const QString difference = differenceOf(shots[0], shots[i]);
        if (difference.isEmpty())
            continue;
        faults << QStringLiteral("%1 against css: %2 (%3)")
                      .arg(QLatin1String(formNames[i]), difference,
                           keepScreenshot(shots[i], QStringLiteral("export-") + QLatin1String(formNames[i])));
    }
    if (!faults.isEmpty())
        keepScreenshot(shots[0], QStringLiteral("export-css"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestChromiumExport)
#include "tst_chromiumexport.moc"
