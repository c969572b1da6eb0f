#include "Sicherungstest.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace sicherungstest;

// Das Lesen einer Datei: nur gewoehnliche Dateien, und waehrend ein anderer
// Prozess sie an Ort und Stelle schreibt, ihre alte Fassung.
class TstLesen : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(u.Einrichten()); }
    void keineGewoehnlicheDateiLesen();
    void lesenWaehrendAnOrtGeschriebenWird();

private:
    QString pfad(const QString& name = QStringLiteral("l.lek")) const { return u.pfad(name); }
    QStringList imOrdner() const {
        return QDir(u.tmp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    Umgebung u;
};

void TstLesen::keineGewoehnlicheDateiLesen() {
    // Eine Pipe blockierte das Programm: sie wird abgewiesen statt zu warten.
    QCOMPARE(::mkfifo(QFile::encodeName(pfad()).constData(), 0600), 0);
    try {
        Lesedatei datei(pfad());
        QFAIL("kein Fehler");
    } catch (const EAFehler& e) {
        QCOMPARE(e.Meldung(), QStringLiteral("Dateizugriff verweigert"));
    }
    QVERIFY_THROWS_EXCEPTION(EAFehler, SchreibeDateiSicher(pfad(), "Neu\r\nx^^^^^^^\r\n"));
}

// Schreibt ein Prozess gerade an Ort und Stelle, liest ein anderer die alte
// Fassung aus der Sicherung; stirbt der Schreibende, legt das naechste Oeffnen
// sie zurueck.
void TstLesen::lesenWaehrendAnOrtGeschriebenWird() {
    // Die beiden Fassungen der Sicherungstests (Alt 100 KB, Neu 300 KB).
    const QByteArray& alt = Alt;
    const QByteArray& neu = Neu;
    DateiSchreiben(pfad(), alt);
    QCOMPARE(::link(QFile::encodeName(pfad()).constData(),
                    QFile::encodeName(pfad("zwei.lek")).constData()),
             0);
    Speicherkind schreiber(Speicherkind::Anhalten, Speicherschritt::HalbGeschrieben,
                           [&] { SchreibeDateiSicher(pfad(), neu); });
    QVERIFY(schreiber.erreicht);
    const QByteArray halb = DateiInhalt(pfad());
    QVERIFY(halb != alt && halb != neu);
    QCOMPARE(LeseGanzeDatei(pfad("zwei.lek")), alt);
    QCOMPARE(DateiInhalt(pfad()), halb); // der Schreibende wird nicht gestoert
    schreiber.Beenden();
    QCOMPARE(LeseGanzeDatei(pfad()), alt);
    QCOMPARE(DateiInhalt(pfad("zwei.lek")), alt);
    QCOMPARE(imOrdner(), (QStringList{"l.lek", "zwei.lek"}));
}

QTEST_GUILESS_MAIN(TstLesen)
#include "tst_lesen.moc"
