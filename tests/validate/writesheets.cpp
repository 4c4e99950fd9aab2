// Writes the texts for today's browsers for a table of option sets into the
// folder named as the one argument, for prettier and stylelint to check
// (tst_formatting): for each set NAME, NAME.css (the rules as "CSS
// kopieren" and modern --css give them), NAME-demo.css (demo --css),
// NAME-modern.html and NAME-demo.html, and in inpage/ the style elements'
// contents of the two pages, NAME-modern.css and NAME-demo.css.
#include "demopage.h"
#include "modernpage.h"
#include "stylerules.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

struct OptionSet {
    const char *name;
    SchemeOptions options;
};

SchemeOptions with(SchemeLook look, int width, int radius, int gap)
{
    SchemeOptions options;
    options.look = look;
    options.width = width;
    options.radius = radius;
    options.gap = gap;
    return options;
}

QList<OptionSet> optionSets()
{
    QList<OptionSet> sets;
    sets << OptionSet{"default", {}};
    sets << OptionSet{"flat-thin", with(SchemeLook::Flat, 8, 4, 0)};
    SchemeOptions classicDark = with(SchemeLook::Classic, 24, 4, 0);
    classicDark.hover = ColorChoice::chosen(0x0000FF);
    classicDark.dark.kind = DarkVariant::Automatic;
    sets << OptionSet{"classic-dark", classicDark};
    SchemeOptions scoped = with(SchemeLook::Flat, 12, 6, 2);
    scoped.scope = QStringLiteral(".sidebar, pre");
    scoped.vars = QStringLiteral("scrollbar");
    scoped.dark.kind = DarkVariant::Automatic;
    scoped.darkSwitch = DarkSwitch::Both;
    sets << OptionSet{"flat-scope-vars-both", scoped};
    SchemeOptions classicVars = with(SchemeLook::Classic, 16, 0, 0);
    classicVars.vars = QStringLiteral("kb");
    classicVars.dark.kind = DarkVariant::Automatic;
    classicVars.darkSwitch = DarkSwitch::Selector;
    classicVars.moreContrast = MoreContrast::Automatic;
    classicVars.height = 10;
    classicVars.gutter = ScrollbarGutter::Stable;
    sets << OptionSet{"classic-vars-selector-contrast", classicVars};
    SchemeOptions flatContrast = with(SchemeLook::Flat, 10, 5, 1);
    flatContrast.moreContrast = MoreContrast::Automatic;
    flatContrast.gutter = ScrollbarGutter::BothEdges;
    flatContrast.dark = {DarkVariant::FromFile, QStringLiteral("nacht.kwm"),
                         {0xFFFFFF, 0, 0x808080, 0x808080, 0, 0, 0xC0C0C0, 0}};
    sets << OptionSet{"flat-contrast-gutter-media", flatContrast};
    SchemeOptions classicScoped = with(SchemeLook::Classic, 16, 2, 0);
    classicScoped.scope = QStringLiteral("[data-x=\"a, b\"] > li:is(.a, .b),\n  .log");
    classicScoped.height = 24;
    classicScoped.dark.kind = DarkVariant::Automatic;
    classicScoped.darkSwitch = DarkSwitch::Both;
    classicScoped.darkSelector = QStringLiteral(".dark, [data-theme=\"dark\"]");
    classicScoped.lightSelector = QStringLiteral(".light");
    classicScoped.moreContrast = MoreContrast::Automatic;
    sets << OptionSet{"classic-scope-both-contrast", classicScoped};
    return sets;
}

// The text between the page's style tags, moved back to the left edge.
QString styleSheetOf(const QString &page)
{
    const qsizetype open = page.indexOf(QStringLiteral("<style>\n")) + 8;
    const qsizetype close = page.indexOf(QStringLiteral("    </style>"));
    QString sheet;
    for (const QString &line : page.mid(open, close - open).split(u'\n')) {
        if (!line.isEmpty() || !sheet.isEmpty())
            sheet += line.mid(6) + u'\n';
    }
    return sheet.left(sheet.size() - 1);
}

bool write(const QDir &folder, const QString &name, const QString &text)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("writesheets FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The pages' sheets are formatted for their place in the page, so they
    // go to stylelint alone, from a folder of their own.
    const QDir inPage(folder.filePath(QStringLiteral("inpage")));
    if (!folder.mkpath(QStringLiteral("inpage"))) {
        std::fputs("writesheets: no folder inpage\n", stderr);
        return 1;
    }
    const TColorScheme colors = {0x000000, 0xC0C0C0, 0xF0FBFF, 0xFFFFFF, 0x800000, 0x808080, 0xF0CAA6, 0x000080};
    for (const OptionSet &set : optionSets()) {
        if (!optionsFault(set.options).isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", set.name, qPrintable(optionsFault(set.options)));
            return 1;
        }
        const SchemeDocument document{colors, set.options};
        const QString name = QString::fromLatin1(set.name);
        const QString modern = BuildModernPage(document);
        const QString demo = BuildDemoPage(document);
        if (!write(folder, name + QStringLiteral(".css"), modernStyleRules(document))
            || !write(folder, name + QStringLiteral("-demo.css"), demoStyleRules(document))
            || !write(folder, name + QStringLiteral("-modern.html"), modern)
            || !write(folder, name + QStringLiteral("-demo.html"), demo)
            || !write(inPage, name + QStringLiteral("-modern.css"), styleSheetOf(modern))
            || !write(inPage, name + QStringLiteral("-demo.css"), styleSheetOf(demo))) {
            std::fprintf(stderr, "%s: not written\n", set.name);
            return 1;
        }
    }
    return 0;
}
