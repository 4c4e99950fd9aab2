#pragma once

// The style rules' options in a real browser, the same table for every
// engine: a sidebar with a scheme of its own beside the page's, the dark
// switch in all its states, custom properties against plain values, the
// horizontal bar's own thickness, the gutter, and forced colours and more
// contrast under emulated media. Each engine's test is this suite made for
// its engine (tst_<engine>optionsets.cpp); one browser serves all rows.
//
// What an engine cannot be made to do (Firefox has no thickness for the
// horizontal bar of its own, nor more contrast without forced colours;
// WebKitGTK cannot be put into forced colours) skips its rows with the reason.

#include "schemedocument.h"
#include "optionpages.h"
#include "shooter.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class OptionSetSuite : public QObject
{
    Q_OBJECT

public:
    explicit OptionSetSuite(Engine engine);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void scopedSidebar_data();
    void scopedSidebar();
    void darkSwitch_data();
    void darkSwitch();
    void customProperties_data();
    void customProperties();
    void themeThroughProperties_data();
    void themeThroughProperties();
    void horizontalThickness_data();
    void horizontalThickness();
    void gutter_data();
    void gutter();
    void forcedColours_data();
    void forcedColours();
    void moreContrast_data();
    void moreContrast();

private:
    // The screenshot of a page of `documents` under `media`, kept in the
    // test's working folder as <engine>-<test>-<row><suffix>.png; null
    // after a test failure. `*seen`: the media the page matched.
    QImage siteShot(const QList<SchemeDocument> &documents, SiteLayout layout, const ShotMedia &media,
                    const QString &rootAttributes = {}, const QString &suffix = {}, ShotMedia *seen = nullptr,
                    const QByteArray &siteRules = {});

    Engine m_engine;
    std::unique_ptr<BrowserShooter> m_shooter;
    QTemporaryDir m_pages;
    int m_pageCount = 0;
    QString m_kept; // the last picture's path, for failure messages
};
