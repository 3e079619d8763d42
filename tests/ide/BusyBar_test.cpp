// The output window's busy bar: blocks in the highlight colour from the left up to the value's
// share of the trough, nothing beyond it, and the value kept within the bar's range.
#include "ide/BusyBar.h"

#include <QImage>
#include <QtTest>

using namespace qarn;

class BusyBarTest : public QObject {
    Q_OBJECT
private slots:
    void filledWidth_data();
    void filledWidth();
    void blocksReachTheValueAndNoFurther();
};

void BusyBarTest::filledWidth_data()
{
    QTest::addColumn<int>("Width");
    QTest::addColumn<int>("Value");
    QTest::addColumn<int>("Minimum");
    QTest::addColumn<int>("Maximum");
    QTest::addColumn<int>("Filled");
    QTest::newRow("empty") << 200 << 0 << 0 << 100 << 0;
    QTest::newRow("half") << 200 << 50 << 0 << 100 << 100;
    QTest::newRow("full") << 200 << 100 << 0 << 100 << 200;
    QTest::newRow("start value") << 788 << 10 << 0 << 100 << 78;
    QTest::newRow("above the range") << 200 << 150 << 0 << 100 << 200;
    QTest::newRow("below the range") << 200 << -5 << 0 << 100 << 0;
    QTest::newRow("offset range") << 100 << 15 << 10 << 20 << 50;
    QTest::newRow("no range") << 200 << 5 << 5 << 5 << 0;
    QTest::newRow("no trough") << 0 << 50 << 0 << 100 << 0;
}

void BusyBarTest::filledWidth()
{
    QFETCH(int, Width);
    QFETCH(int, Value);
    QFETCH(int, Minimum);
    QFETCH(int, Maximum);
    QFETCH(int, Filled);
    QCOMPARE(BusyBar::FilledWidth(Width, Value, Minimum, Maximum), Filled);
}

namespace {
// The columns of the bar's middle row drawn in the highlight colour.
QList<int> HighlightColumns(BusyBar& Bar)
{
    const QImage Picture = Bar.grab().toImage();
    const QRgb Highlight = Bar.palette().highlight().color().rgb();
    QList<int> Columns;
    for (int X = 0; X < Picture.width(); ++X)
        if (Picture.pixel(X, Picture.height() / 2) == Highlight) Columns << X;
    return Columns;
}
}  // namespace

void BusyBarTest::blocksReachTheValueAndNoFurther()
{
    BusyBar Bar;
    Bar.setRange(0, 100);
    Bar.resize(204, 22);
    Bar.setValue(0);
    QVERIFY(HighlightColumns(Bar).isEmpty());
    Bar.setValue(50);
    const QList<int> Half = HighlightColumns(Bar);
    QVERIFY(!Half.isEmpty());
    QCOMPARE(Half.first(), 2);  // inside the sunken edge
    QVERIFY(Half.last() < 2 + 100);
    QVERIFY(Half.last() >= 2 + 100 - 14);  // the last block ends within a block of the value
    QVERIFY(Half.size() < 100);            // blocks with gaps between them
    Bar.setValue(100);
    const QList<int> Full = HighlightColumns(Bar);
    QVERIFY(Full.size() > Half.size());
    QVERIFY(Full.last() < 204 - 2);
    QVERIFY(Full.last() >= 204 - 2 - 14);
}

QTEST_MAIN(BusyBarTest)
#include "BusyBar_test.moc"
