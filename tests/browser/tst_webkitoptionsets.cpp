// The style rules' options in WebKit: the table of optionsetsuite.h.
#include "optionsetsuite.h"

#include <QTest>

class TestWebKitOptionSets : public OptionSetSuite
{
    Q_OBJECT

public:
    TestWebKitOptionSets()
        : OptionSetSuite(Engine::WebKit)
    {
    }
};

QTEST_GUILESS_MAIN(TestWebKitOptionSets)
#include "tst_webkitoptionsets.moc"
