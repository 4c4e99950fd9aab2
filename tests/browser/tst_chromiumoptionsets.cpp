// The style rules' options in Chromium: the table of optionsetsuite.h.
#include "optionsetsuite.h"

#include <QTest>

class TestChromiumOptionSets : public OptionSetSuite
{
    Q_OBJECT

public:
    TestChromiumOptionSets()
        : OptionSetSuite(Engine::Chromium)
    {
    }
};

QTEST_GUILESS_MAIN(TestChromiumOptionSets)
#include "tst_chromiumoptionsets.moc"
