#include "hilfen/Niemand.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/Ordnerliste.h"

#include <QTemporaryDir>
#include <QtTest>

class TstOrdnerliste : public QObject {
    Q_OBJECT

private slots:
    void ordnerzeilen();
    void ordnerHervorhebenUndOeffnen();
    void ordnerOhneSuchrecht();
};

namespace {
// Die Zeilen einer Ordnerliste unterhalb von basis, als "Tiefe Name", die
// hervorgehobene mit "*".
QStringList zeilenUnter(const Ordnerliste& o, const QString& basis) {
    QStringList r;
    const int basisTiefe = int(basis.count('/'));
    for (int i = 0; i < int(o.Zeilen().size()); ++i) {
        const auto& z = o.Zeilen()[std::size_t(i)];
        if (z.Tiefe < basisTiefe) continue;
        r << QString::number(z.Tiefe - basisTiefe) + " " + o.Namen.Strings(i) +
                 (i == o.Namen.ItemIndex() ? "*" : "");
    }
    return r;
}
} // namespace

void TstOrdnerliste::ordnerzeilen() {
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* pfad : {"a/b/x10", "a/b/x2", "a/b/X1", "a/b/.versteckt", "a/b/Zeta",
                             "a/b/äpfel", "a/b/zu", "a/anders"})
        QVERIFY(d.mkpath(QString::fromUtf8(pfad)));
    QFile(tmp.filePath("a/b/datei.lek")).open(QIODevice::WriteOnly);
    // Verweise zaehlen, wenn sie auf einen Ordner zeigen.
    QVERIFY(QFile::link(tmp.filePath("a/anders"), tmp.filePath("a/b/verweis")));
    QVERIFY(QFile::link(tmp.filePath("a/b/datei.lek"), tmp.filePath("a/b/dateiverweis")));
    QVERIFY(QFile::link(tmp.filePath("a/fehlt"), tmp.filePath("a/b/toter")));
    Ordnerliste o("DirectoryListBox1", tmp.filePath("a/b"));

    // Wurzel und Weg: jeder Ordner eine Tiefe tiefer.
    QCOMPARE(o.Zeilen().front().Pfad, QStringLiteral("/"));
    QCOMPARE(o.Namen.Strings(0), QStringLiteral("/"));
    for (int i = 0; i <= o.OffeneZeile(); ++i)
        QCOMPARE(o.Zeilen()[std::size_t(i)].Tiefe, i);
    QCOMPARE(o.Zeilen()[std::size_t(o.OffeneZeile())].Pfad, tmp.filePath("a/b"));
    QCOMPARE(zeilenUnter(o, tmp.path()),
             (QStringList{"0 " + QFileInfo(tmp.path()).fileName(), "1 a", "2 b*", "3 äpfel",
                          "3 verweis", "3 X1", "3 x2", "3 x10", "3 Zeta", "3 zu"}));

    // Ein Ordner, der sich betreten, aber nicht lesen laesst: keine Unterordner.
    // (root liest jeden Ordner; dort bleibt nur der erste Teil.)
    QFile::setPermissions(tmp.filePath("a/b/zu"), QFile::ExeOwner | QFile::ExeGroup);
    o.Oeffne("zu");
    QCOMPARE(o.Directory(), tmp.filePath("a/b/zu"));
    QCOMPARE(zeilenUnter(o, tmp.path()).mid(0, 4),
             (QStringList{"0 " + QFileInfo(tmp.path()).fileName(), "1 a", "2 b", "3 zu*"}));
    QFile::setPermissions(tmp.filePath("a/b/zu"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Die Wurzel selbst: eine Zeile "/", dann ihre Unterordner eine Tiefe tiefer.
    o.Oeffne("/");
    QCOMPARE(o.OffeneZeile(), 0);
    QCOMPARE(o.Namen.ItemIndex(), 0);
    QVERIFY(o.Zeilen().size() > 1);
    QCOMPARE(o.Zeilen()[1].Tiefe, 1);
    QCOMPARE(o.Zeilen()[1].Pfad, "/" + o.Namen.Strings(1));

    // Ein Ordner, den es nicht gibt: der Fehler, und alles bleibt.
    o.Oeffne(tmp.filePath("a/b"));
    const QStringList vorher = zeilenUnter(o, tmp.path());
    try {
        o.Oeffne("fehlt");
        QFAIL("kein Fehler");
    } catch (const EAFehler& e) {
        QCOMPARE(e.Meldung(), QStringLiteral("Datei nicht gefunden"));
    }
    QCOMPARE(o.Directory(), tmp.filePath("a/b"));
    QCOMPARE(zeilenUnter(o, tmp.path()), vorher);
}

// Ein Ordner, den man lesen, aber nicht betreten darf (ohne Suchrecht), laesst
// sich nicht oeffnen. root darf jeden Ordner betreten: als "nobody" pruefen.
void TstOrdnerliste::ordnerOhneSuchrecht() {
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp.path()).mkpath("a/ohne"));
    QFile::setPermissions(tmp.filePath("a"), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(tmp.filePath("a/ohne"), QFileDevice::Permissions(0x6644));
    const QString start = tmp.filePath("a");
    const int ergebnis = AlsNiemand([&] {
        Ordnerliste o("DirectoryListBox1", start);
        try {
            o.Oeffne("ohne");
            return 1;
        } catch (const EAFehler& e) {
            if (e.Meldung() != QStringLiteral("Dateizugriff verweigert")) return 2;
        }
        return o.Directory() == start ? 0 : 3;
    });
    QFile::setPermissions(tmp.filePath("a/ohne"), QFileDevice::Permissions(0x7700));
    QCOMPARE(ergebnis, 0);
}

void TstOrdnerliste::ordnerHervorhebenUndOeffnen() {
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("a/b"));
    QVERIFY(QDir(tmp.path()).mkpath("a/c"));
    Ordnerliste o("DirectoryListBox1", tmp.filePath("a"));
    int gemeldet = 0;
    o.Anzeigen = [&] { ++gemeldet; };
    // Hervorheben oeffnet nichts.
    const int b = o.OffeneZeile() + 1;
    o.Namen.SetItemIndex(b);
    QCOMPARE(o.Directory(), tmp.filePath("a"));
    QCOMPARE(gemeldet, 0);
    // Oeffnen einer Zeile: sie ist dann der offene Ordner und hervorgehoben.
    o.ZeileOeffnen(b);
    QCOMPARE(o.Directory(), tmp.filePath("a/b"));
    QCOMPARE(o.Namen.ItemIndex(), o.OffeneZeile());
    QCOMPARE(o.Namen.Strings(o.OffeneZeile()), QStringLiteral("b"));
    QCOMPARE(gemeldet, 1);
    // Eine Zeile auf dem Weg nach oben.
    o.ZeileOeffnen(o.OffeneZeile() - 1);
    QCOMPARE(o.Directory(), tmp.filePath("a"));
    QCOMPARE(zeilenUnter(o, tmp.path()).mid(1), (QStringList{"1 a*", "2 b", "2 c"}));
}

QTEST_GUILESS_MAIN(TstOrdnerliste)
#include "tst_ordnerliste.moc"
