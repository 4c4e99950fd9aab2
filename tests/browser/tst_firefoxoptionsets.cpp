// The style rules' options in Firefox: the table of optionsetsuite.h.
#include "optionsetsuite.h"

#include <QTest>

class TestFirefoxOptionSets : public OptionSetSuite
{
    Q_OBJECT

public:
    TestFirefoxOptionSets()
        : OptionSetSuite(Engine::Firefox)
    {
    }
};

QTEST_GUILESS_MAIN(TestFirefoxOptionSets)
#include "tst_firefoxoptionsets.moc"
