// The Studio's preview grabbed offscreen, read pixel by pixel: the columns
// of the themes the rules write, the scoped box on a page that keeps the
// browser's bar, and the thumbs in each state the "Ansicht" menu forces.
#include "firefoxpreview.h"
#include "qtcolor.h"
#include "schemevariants.h"
#include "scrollbarpreview.h"
#include "studiopreview.h"
#include "themepalette.h"

#include <QLabel>
#include <QTest>

// Registers PreviewState with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry the enum through the data rows of shownState.
Q_DECLARE_METATYPE(PreviewState)

namespace {

using Column = StudioPreview::Column;

// A flat bar whose thumb stands poorly on its track, so that more contrast
// moves it; hover and active of its own.
SchemeDocument fixture()
{
    // Starts from a default document and sets only what the tests below read back, so every
    // expected colour comes from these fields rather than from defaults.
    SchemeDocument document;
    document.colors.Face = 0x9A8A7A;
    document.colors.Scrollbar = 0xB0A090;
    document.colors.Background = 0xFFFFFF;
    document.options.look = SchemeLook::Flat;
    document.options.width = 14;
    document.options.radius = 4;
    // pointerAtRest expects exactly these two colours on the Blink thumb, under the pointer and
    // when pressed, and shownState reads them back through themeThumb's hover and active.
    document.options.hover = ColorChoice::chosen(0x205080);
    document.options.active = ColorChoice::chosen(0x103040);
    return document;
}

// The picture's pixels as they stand in the whole preview, at 1x.
QColor pixelAt(const QImage &grab, const StudioPreview &preview, const QWidget &picture, QPoint point)
{
    // mapTo walks up the parent chain, so picture must lie inside preview, and the grab must be of
    // preview itself for the mapped point to index the right pixel.
    return grab.pixelColor(picture.mapTo(&preview, point));
}

QColor blinkThumb(const QImage &grab, const StudioPreview &preview, const ScrollbarPreview &picture)
{
    // Reads the centre of the vertical thumb, so its rounded corners (radius 4 in the fixture)
    // cannot enter the comparison.
    return pixelAt(grab, preview, picture, picture.partRect(ScrollbarPreview::Part::VerticalThumb).center());
}

QColor firefoxThumb(const QImage &grab, const StudioPreview &preview, const FirefoxScrollbarPreview &picture)
{
    // thumbRect is fractional; toPoint rounds its centre to the nearest whole pixel before
    // mapping.
    const QRectF thumb = picture.thumbRect(FirefoxScrollbarPreview::Part::VerticalThumb);
    return pixelAt(grab, preview, picture, thumb.center().toPoint());
}

QImage grabbed(StudioPreview &preview)
{
    // grab paints at the widget's current size, so adjustSize first resizes the never-shown
    // preview to its size hint; columns switched on by setDocument are then laid out before they
    // are read.
    preview.adjustSize();
    return preview.grab().toImage();
}

} // namespace

// Each slot builds its own StudioPreview on the stack, so no state passes between slots; only
// pointerAtRest shows a window.
class TestStudioPreview : public QObject
{
    Q_OBJECT

private slots:
    // The scope's box is on the page exactly when there is a scope, in the
    // scheme's colours; the page's bar then is the browser's grey one.
    void scopedBox_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::newRow("page") << QString();
        // A scope of spaces alone counts as none, because the slot decides with
        // scope.trimmed().isEmpty().
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("class") << QStringLiteral(".sidebar");
        // A selector list stays whole: the caption shows "pre, .log" as typed, after trimming.
        QTest::newRow("list") << QStringLiteral("pre, .log");
    }

    void scopedBox()
    {
        QFETCH(QString, scope);
        SchemeDocument document = fixture();
        document.options.scope = scope;
        StudioPreview preview;
        preview.setDocument(document);
        const QImage grab = grabbed(preview);
        const QColor face = resolvedColor(document.colors.Face);
        const bool scoped = !scope.trimmed().isEmpty();
        QCOMPARE(preview.scopeShown(), scoped);
        // isVisibleTo(&preview) checks the widget's own hidden state up to the preview and works
        // although the preview is never shown; isVisible would be false for every picture here.
        QCOMPARE(preview.scopedBlink(Column::Light)->isVisibleTo(&preview), scoped);
        QCOMPARE(preview.scopedFirefox(Column::Light)->isVisibleTo(&preview), scoped);

        const ScrollbarPreview &page = *preview.pageBlink(Column::Light);
        const FirefoxScrollbarPreview &firefoxPage = *preview.pageFirefox(Column::Light);
        if (!scoped) {
            QCOMPARE(blinkThumb(grab, preview, page), face);
            // Firefox does not paint the face as it is: in every Firefox check of this file, the
            // resting thumb colour is derived from the face by firefox::thumbColor.
            QCOMPARE(firefoxThumb(grab, preview, firefoxPage), firefox::thumbColor(face, firefox::ThumbState::Rest));
            return;
        }
        QCOMPARE(blinkThumb(grab, preview, *preview.scopedBlink(Column::Light)), face);
        QCOMPARE(firefoxThumb(grab, preview, *preview.scopedFirefox(Column::Light)),
                 firefox::thumbColor(face, firefox::ThumbState::Rest));
        // false picks the light system colours; shownState passes true for the dark column.
        const TColorScheme system = StudioPreview::systemColors(document.colors, false);
        QCOMPARE(blinkThumb(grab, preview, page), resolvedColor(system.Face));
        // Guards the comparison above: if the system face equalled the scheme's, a page bar
        // showing the scheme's colours would still pass.
        QVERIFY(blinkThumb(grab, preview, page) != face);
        QVERIFY(firefoxThumb(grab, preview, firefoxPage) != firefox::thumbColor(face, firefox::ThumbState::Rest));
        // The page's track is the system's too, not the scheme's.
        const QPoint trackEnd = page.verticalTrack().bottomLeft() + QPoint(2, -2);
        // Two pixels right of and above the track's bottom-left corner, so the read lands inside
        // the track rather than on its border.
        QCOMPARE(pixelAt(grab, preview, page, trackEnd), resolvedColor(system.Scrollbar));

        // The scoped box keeps clear of the page's bars, and says what it is.
        const ScrollbarPreview &scopedPicture = *preview.scopedBlink(Column::Light);
        // The rectangle is taken in the page picture's coordinates, which needs the scoped picture
        // to be a descendant of the page picture; the checks below then show it clear of both
        // tracks.
        const QRect scopedBox(scopedPicture.mapTo(&page, QPoint()), scopedPicture.size());
        QVERIFY(!scopedBox.intersects(page.verticalTrack()));
        QVERIFY(!scopedBox.intersects(page.horizontalTrack()));
        QStringList captions;
        // findChildren searches all descendants, so the page picture must hold exactly one label
        // with a text; any second label makes the list longer than one.
        for (const QLabel *label : page.findChildren<QLabel *>())
            captions << label->text();
        QCOMPARE(captions, QStringList(QStringLiteral("Bereich: ") + scope.trimmed()));
    }

    // More contrast is a column of its own when the rules write it, with
    // the rules' more-contrast thumb.
    void moreContrastColumn_data()
    {
        QTest::addColumn<MoreContrast>("moreContrast");
        QTest::addColumn<QString>("scope");
        QTest::newRow("none") << MoreContrast::None << QString();
        QTest::newRow("automatic") << MoreContrast::Automatic << QString();
        // With a scope, the more-contrast colours move into the scoped box, so the slot reads that
        // picture instead of the page's.
        QTest::newRow("automatic, scoped") << MoreContrast::Automatic << QStringLiteral(".sidebar");
    }

    void moreContrastColumn()
    {
        QFETCH(MoreContrast, moreContrast);
        QFETCH(QString, scope);
        SchemeDocument document = fixture();
        document.options.moreContrast = moreContrast;
        document.options.scope = scope;
        StudioPreview preview;
        preview.setDocument(document);
        const QImage grab = grabbed(preview);
        const bool on = moreContrast == MoreContrast::Automatic;
        QCOMPARE(preview.columnShown(Column::MoreContrast), on);
        QCOMPARE(preview.pageFirefox(Column::MoreContrast)->isVisibleTo(&preview), on);
        if (!on)
            return;
        // The last argument true asks themeThumb for the more-contrast colours; .thumb.thumb is
        // the resting colour, the one shown without a forced state.
        const QColor more = resolvedColor(themeThumb(document.colors, document.options, true).thumb.thumb);
        // Without this guard, a column showing the plain face could still pass.
        QVERIFY(more != resolvedColor(document.colors.Face));
        const ScrollbarPreview &blink =
            scope.isEmpty() ? *preview.pageBlink(Column::MoreContrast) : *preview.scopedBlink(Column::MoreContrast);
        const FirefoxScrollbarPreview &firefoxPicture = scope.isEmpty() ? *preview.pageFirefox(Column::MoreContrast)
                                                                        : *preview.scopedFirefox(Column::MoreContrast);
        QCOMPARE(blinkThumb(grab, preview, blink), more);
        QCOMPARE(firefoxThumb(grab, preview, firefoxPicture), firefox::thumbColor(more, firefox::ThumbState::Rest));
    }

    // The dark column is there exactly when the document has a dark
    // variant, in its colours.
    void darkColumn_data()
    {
        QTest::addColumn<DarkVariant::Kind>("kind");
        QTest::newRow("none") << DarkVariant::None;
        QTest::newRow("automatic") << DarkVariant::Automatic;
    }

    void darkColumn()
    {
        QFETCH(DarkVariant::Kind, kind);
        SchemeDocument document = fixture();
        document.options.dark.kind = kind;
        StudioPreview preview;
        preview.setDocument(document);
        const QImage grab = grabbed(preview);
        // darkDocument yields nothing for DarkVariant::None, and the column's presence is judged
        // against that result, not against the kind.
        const std::optional<SchemeDocument> dark = darkDocument(document);
        QCOMPARE(preview.columnShown(Column::Dark), dark.has_value());
        QCOMPARE(preview.pageFirefox(Column::Dark)->isVisibleTo(&preview), dark.has_value());
        if (!dark)
            return;
        const QColor face = resolvedColor(dark->colors.Face);
        // The dark face must be a different colour, or the check below could pass on the light
        // column's colours.
        QVERIFY(face != resolvedColor(document.colors.Face));
        QCOMPARE(blinkThumb(grab, preview, *preview.pageBlink(Column::Dark)), face);
        QCOMPARE(firefoxThumb(grab, preview, *preview.pageFirefox(Column::Dark)),
                 firefox::thumbColor(face, firefox::ThumbState::Rest));

        // Switched off again, the column goes.
        document.options.dark.kind = DarkVariant::None;
        // The same preview takes a second document: the column must go on update, not only when
        // the preview is built; columnShown needs no new grab.
        preview.setDocument(document);
        QVERIFY(!preview.columnShown(Column::Dark));
    }

    // A forced state colours every thumb as the pointer and the button do:
    // Blink in the rules' hover and active colours, Firefox darkening its
    // own; the page's grey bar and the scoped box alike.
    void shownState_data()
    {
        QTest::addColumn<PreviewState>("state");
        QTest::newRow("rest") << PreviewState::Rest;
        QTest::newRow("hover") << PreviewState::Hover;
        QTest::newRow("pressed") << PreviewState::Pressed;
    }

    void shownState()
    {
        QFETCH(PreviewState, state);
        SchemeDocument document = fixture();
        // All three columns and a scope are on, so every column has both a page bar and a scoped
        // box to read in each state.
        document.options.dark.kind = DarkVariant::Automatic;
        document.options.moreContrast = MoreContrast::Automatic;
        document.options.scope = QStringLiteral(".sidebar");
        StudioPreview preview;
        preview.setDocument(document);
        preview.setShownState(state);
        QCOMPARE(preview.shownState(), state);
        const QImage grab = grabbed(preview);

        // Pressed maps onto Firefox's Active state; Rest and Hover map by name.
        const firefox::ThumbState firefoxState = state == PreviewState::Rest    ? firefox::ThumbState::Rest
                                                 : state == PreviewState::Hover ? firefox::ThumbState::Hover
                                                                                : firefox::ThumbState::Active;
        // Picks the Blink colour for the forced state from the rules' thumb colours: rest, hover
        // or active.
        const auto pick = [state](const ThumbColors &thumb) {
            return resolvedColor(state == PreviewState::Rest    ? thumb.thumb
                                 : state == PreviewState::Hover ? thumb.hover
                                                                : thumb.active);
        };
        const std::optional<SchemeDocument> dark = darkDocument(document);
        // The Automatic kind set above must give a dark document, since the table below
        // dereferences it.
        QVERIFY(dark);
        // One row per column: the scheme's thumb colours for the scoped box, and whether the
        // page's bar takes the dark system colours, which only the dark column does.
        const struct {
            Column column;
            ThemeThumb scheme;
            bool darkSystem;
        } columns[] = {{Column::Light, themeThumb(document.colors, document.options, false), false},
                       {Column::Dark, themeThumb(dark->colors, dark->options, false), true},
                       {Column::MoreContrast, themeThumb(document.colors, document.options, true), false}};
        for (const auto &column : columns) {
            QVERIFY(preview.columnShown(column.column));
            QCOMPARE(blinkThumb(grab, preview, *preview.scopedBlink(column.column)), pick(column.scheme.thumb));
            // Firefox ignores the rules' hover and active colours: its state colour is derived
            // from the resting thumb colour alone.
            QCOMPARE(firefoxThumb(grab, preview, *preview.scopedFirefox(column.column)),
                     firefox::thumbColor(resolvedColor(column.scheme.thumb.thumb), firefoxState));
            // The system colours come from the light document's colours in every column, the flag
            // alone deciding dark; even the more-contrast column's page bar uses the plain system
            // thumb, as the last argument is false.
            const TColorScheme system = StudioPreview::systemColors(document.colors, column.darkSystem);
            const ThemeThumb systemThumb = themeThumb(system, StudioPreview::systemOptions(column.darkSystem), false);
            QCOMPARE(blinkThumb(grab, preview, *preview.pageBlink(column.column)), pick(systemThumb.thumb));
            QCOMPARE(firefoxThumb(grab, preview, *preview.pageFirefox(column.column)),
                     firefox::thumbColor(resolvedColor(system.Face), firefoxState));
        }
    }

    // At rest the pointer still decides; a forced state holds against it.
    void pointerAtRest()
    {
        SchemeDocument document = fixture();
        StudioPreview preview;
        preview.setDocument(document);
        // Hover needs real pointer events, so this slot shows the preview and waits until it is
        // exposed; the grabs below then need no adjustSize.
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        ScrollbarPreview &page = *preview.pageBlink(Column::Light);
        const QPoint thumb = page.partRect(ScrollbarPreview::Part::VerticalThumb).center();
        // On the thumb's centre with no forced state, the thumb takes the fixture's hover colour.
        QTest::mouseMove(&page, thumb);
        QCOMPARE(blinkThumb(preview.grab().toImage(), preview, page), resolvedColor(document.options.hover.color));
        preview.setShownState(PreviewState::Pressed);
        // The pointer moves 40 pixels left, off the thumb, yet the forced Pressed state keeps the
        // active colour.
        QTest::mouseMove(&page, thumb + QPoint(-40, 0));
        QCOMPARE(blinkThumb(preview.grab().toImage(), preview, page), resolvedColor(document.options.active.color));
        preview.setShownState(PreviewState::Rest);
        // Back at Rest with the pointer off the thumb, the face shows again: the pointer decides
        // once more.
        QCOMPARE(blinkThumb(preview.grab().toImage(), preview, page), resolvedColor(document.colors.Face));
    }
};

// QTEST_MAIN runs the private slots in declaration order, each _data slot feeding the slot of the
// same name.
QTEST_MAIN(TestStudioPreview)
#include "tst_studiopreview.moc"
