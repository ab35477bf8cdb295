<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AmountArrow</name>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Weniger</translation>
    </message>
</context>
<context>
    <name>Art</name>
    <message>
        <source>BET</source>
        <translation>EINSATZ</translation>
    </message>
    <message>
        <source>LINES</source>
        <translation>LINIEN</translation>
    </message>
    <message>
        <source>LINE</source>
        <translation>LINIE</translation>
    </message>
    <message>
        <source>Take Win</source>
        <translation>Gewinn nehmen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Scorecard</source>
        <translation>Gewinnplan</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Auto-Play</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Risiko</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>spielen</translation>
    </message>
    <message>
        <source>$1 = 20 Credits</source>
        <translation>1 $ = 20 Credits</translation>
    </message>
</context>
<context>
    <name>AutoPlay</name>
    <message>
        <source>Until stopped</source>
        <translation>Bis zum Stopp</translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation>
            <numerusform>%n Spiel</numerusform>
            <numerusform>%n Spiele</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1 credits</source>
        <translation>%1 Guthaben</translation>
    </message>
    <message>
        <source>%1x the total bet</source>
        <translation>%1x Einsatz</translation>
    </message>
    <message numerus="yes">
        <source>Auto play stopped: %n games played</source>
        <translation>
            <numerusform>Autostart gestoppt: %n Spiel gespielt</numerusform>
            <numerusform>Autostart gestoppt: %n Spiele gespielt</numerusform>
        </translation>
    </message>
    <message>
        <source>Auto play stopped: the credits fell by %1</source>
        <translation>Autostart gestoppt: Guthaben um %1 gefallen</translation>
    </message>
    <message>
        <source>Auto play stopped: a win of %1x the total bet</source>
        <translation>Autostart gestoppt: Gewinn von %1x Gesamteinsatz</translation>
    </message>
    <message>
        <source>Auto play stopped: free games won</source>
        <translation>Autostart gestoppt: Freispiele gewonnen</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Double Up</source>
        <translation>Risikospiel</translation>
    </message>
    <message>
        <source>Choose a SUIT, RED/BLACK or TAKE WIN</source>
        <translation>Farbe, Rot/Schwarz oder Gewinn nehmen</translation>
    </message>
    <message>
        <source>Previous Cards</source>
        <translation>Letzte Karten</translation>
    </message>
    <message>
        <source>Gamble Amount</source>
        <translation>Risikobetrag</translation>
    </message>
    <message>
        <source>Gamble to Win</source>
        <translation>Zu gewinnen</translation>
    </message>
    <message>
        <source>Suit</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Red/Black</source>
        <translation>Rot/Schwarz</translation>
    </message>
    <message>
        <source>YOU WIN!!!</source>
        <translation>GEWINN!</translation>
    </message>
    <message>
        <source>kookaburra</source>
        <translation>Kookaburra</translation>
    </message>
    <message>
        <source>parrots</source>
        <translation>Papageien</translation>
    </message>
    <message>
        <source>rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>tulip</source>
        <translation>Tulpe</translation>
    </message>
    <message>
        <source>apple</source>
        <translation>Apfel</translation>
    </message>
    <message>
        <source>cockatoo</source>
        <translation>Kakadu</translation>
    </message>
    <message>
        <source>lorikeet</source>
        <translation>Lori</translation>
    </message>
    <message>
        <source>apples</source>
        <translation>Äpfeln</translation>
    </message>
    <message>
        <source>Scorecard</source>
        <translation>Gewinnplan</translation>
    </message>
    <message>
        <source>Exit Scorecard</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Game Recall</source>
        <translation>Spielverlauf</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Bet</source>
        <translation>Einsatz</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Guthaben</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Gewinne</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Click Here To Play Free Games</source>
        <translation>Hier klicken: Freispiele starten</translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Session %1 played, result %2</source>
        <translation>Sitzung: %1 gespielt, Ergebnis %2</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>bets again (or presses the control with the focus)</source>
        <translation>setzt erneut (oder drückt das Element mit dem Fokus)</translation>
    </message>
    <message>
        <source>choose 1, 3, 5, 7 or 9 lines</source>
        <translation>wählen 1, 3, 5, 7 oder 9 Linien</translation>
    </message>
    <message>
        <source>bet 1, 2, 5, 10 or 20 a line</source>
        <translation>setzen 1, 2, 5, 10 oder 20 je Linie</translation>
    </message>
    <message>
        <source>double up</source>
        <translation>Risikospiel</translation>
    </message>
    <message>
        <source>auto play</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>score card</source>
        <translation>Gewinnplan</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>closes</source>
        <translation>schließt</translation>
    </message>
    <message>
        <source>window or full screen</source>
        <translation>Fenster oder Vollbild</translation>
    </message>
    <message>
        <source>red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>the suits</source>
        <translation>die Farben</translation>
    </message>
    <message>
        <source>take the win</source>
        <translation>Gewinn nehmen</translation>
    </message>
    <message>
        <source>press</source>
        <translation>drückt</translation>
    </message>
    <message>
        <source>turn the page</source>
        <translation>blättert um</translation>
    </message>
    <message>
        <source>previous game</source>
        <translation>voriges Spiel</translation>
    </message>
    <message>
        <source>next game</source>
        <translation>nächstes Spiel</translation>
    </message>
    <message>
        <source>more (on the amount&apos;s arrows)</source>
        <translation>mehr (auf den Pfeilen des Betrags)</translation>
    </message>
    <message>
        <source>less</source>
        <translation>weniger</translation>
    </message>
    <message>
        <source>next control</source>
        <translation>nächstes Element</translation>
    </message>
    <message>
        <source>previous control</source>
        <translation>voriges Element</translation>
    </message>
    <message>
        <source> to </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>anywhere</source>
        <translation>überall</translation>
    </message>
    <message>
        <source>main screen</source>
        <translation>Hauptbild</translation>
    </message>
    <message>
        <source>double-up</source>
        <translation>Risikospiel</translation>
    </message>
    <message>
        <source>game recall</source>
        <translation>Spielverlauf</translation>
    </message>
    <message>
        <source>player menu</source>
        <translation>Spielermenü</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Sound and Play</source>
        <translation>Ton und Spiel</translation>
    </message>
    <message>
        <source>Mute (Ctrl+M)</source>
        <translation>Ton aus (Strg+M)</translation>
    </message>
    <message>
        <source>Quick stop</source>
        <translation>Schnellstopp</translation>
    </message>
    <message>
        <source>A bet, Space or a click on the reels stops a spin at once</source>
        <translation>Ein Einsatz, die Leertaste oder ein Klick auf die Walzen hält sie sofort an</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautst.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>The game speaks the chosen language from its next start</source>
        <translation>Das Spiel spricht die gewählte Sprache ab dem nächsten Start</translation>
    </message>
    <message>
        <source>at next start</source>
        <translation>ab Neustart</translation>
    </message>
    <message>
        <source>Player Menu</source>
        <translation>Spielermenü</translation>
    </message>
    <message>
        <source>Game Type</source>
        <translation>Spielart</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Set Credits to</source>
        <translation>Credits setzen auf</translation>
    </message>
    <message>
        <source>Add Credits</source>
        <translation>Einzahlen</translation>
    </message>
    <message>
        <source>Take Out Credits</source>
        <translation>Auszahlen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Game Recall</source>
        <translation>Spielverlauf</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Play in a window (F11)</source>
        <translation>Im Fenster spielen (F11)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
</context>
<context>
    <name>MenuAutoPlay</name>
    <message>
        <source>Auto Play</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Stop when free games are won</source>
        <translation>Stopp bei gewonnenen Freispielen</translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>&amp;Spiele</translation>
    </message>
    <message>
        <source>Stop at a &amp;loss of</source>
        <translation>Stopp bei &amp;Verlust</translation>
    </message>
    <message>
        <source>Stop at a &amp;win of</source>
        <translation>Stopp bei &amp;Gewinn</translation>
    </message>
    <message>
        <source>Auto play stops once the credits have fallen this far from where it started</source>
        <translation>Autostart hält an, sobald das Guthaben so weit unter den Stand beim Start gefallen ist</translation>
    </message>
    <message>
        <source>Auto play stops after a game that wins at least this much</source>
        <translation>Autostart hält nach einem Spiel an, das mindestens so viel gewinnt</translation>
    </message>
</context>
<context>
    <name>MenuWindow</name>
    <message>
        <source>Reality check</source>
        <translation>Realitätscheck</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Every %1 min</source>
        <translation>Alle %1 Min.</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Marroway</source>
        <translation>Marroway</translation>
    </message>
    <message>
        <source>Problem Encountered</source>
        <translation>Ein Problem ist aufgetreten</translation>
    </message>
    <message>
        <source>Unknown operation %1</source>
        <translation>Unbekannter Vorgang %1</translation>
    </message>
    <message>
        <source>Do you want to quit Marroway?</source>
        <translation>Möchten Sie Marroway beenden?</translation>
    </message>
    <message>
        <source>%1: %2.

%3</source>
        <translation>%1: %2.

%3</translation>
    </message>
    <message>
        <source>The option holds until the game closes, but it could not be kept: %1.

%2</source>
        <translation>Die Einstellung gilt, bis das Spiel endet, konnte aber nicht gespeichert werden: %1.

%2</translation>
    </message>
    <message>
        <source>Cannot add %1 credits: the credits would go beyond %2.</source>
        <translation>%1 Credits können nicht eingezahlt werden: das Guthaben stiege über %2.</translation>
    </message>
    <message>
        <source>Cannot add %1 credits: the Credits In meter would go beyond %2.</source>
        <translation>%1 Credits können nicht eingezahlt werden: der Zähler „Credits eingezahlt“ stiege über %2.</translation>
    </message>
    <message>
        <source>Cannot take out the credits: credits and win together go beyond %1.</source>
        <translation>Die Credits können nicht ausgezahlt werden: Guthaben und Gewinn zusammen liegen über %1.</translation>
    </message>
    <message>
        <source>Cannot take out the credits: the meters would go beyond %1.</source>
        <translation>Die Credits können nicht ausgezahlt werden: die Zähler stiegen über %1.</translation>
    </message>
    <message>
        <source>taking out Credits to the amount of %1</source>
        <translation>%1 Credits auszahlen?</translation>
    </message>
    <message>
        <source>The game type cannot change during a double-up. Finish the double-up first.</source>
        <translation>Während des Risikospiels lässt sich die Spielart nicht ändern. Beenden Sie zuerst das Risikospiel.</translation>
    </message>
    <message>
        <source>Take out the credits before choosing a game type: the %1 credits and the win would be lost.</source>
        <translation>Zahlen Sie die Credits aus, bevor Sie die Spielart wählen: sonst gingen die %1 Credits und der Gewinn verloren.</translation>
    </message>
    <message>
        <source>The game cannot keep its books: %1.

%2 Then choose Retry. Quit ends the game now; nothing is lost.</source>
        <translation>Das Spiel kann seine Buchführung nicht speichern: %1.

%2 Wählen Sie dann „Wiederholen“. „Beenden“ beendet das Spiel sofort; nichts geht verloren.</translation>
    </message>
    <message>
        <source>Some options could not be read and are as at first: %1.</source>
        <translation>Einige Einstellungen konnten nicht gelesen werden und stehen auf ihrem Anfangswert: %1.</translation>
    </message>
    <message>
        <source>The sound setting holds until the game closes, but could not be kept: %1.

%2</source>
        <translation>Die Toneinstellung gilt, bis das Spiel endet, konnte aber nicht gespeichert werden: %1.

%2</translation>
    </message>
    <message>
        <source>No game can start: %1.

%2 Then play again.</source>
        <translation>Es kann kein Spiel beginnen: %1.

%2 Spielen Sie dann erneut.</translation>
    </message>
    <message>
        <source>The win of %1 cannot be collected: the credits would go beyond %2.</source>
        <translation>Der Gewinn von %1 kann nicht gutgeschrieben werden: das Guthaben stiege über %2.</translation>
    </message>
    <message>
        <source>The Played figure is full. Choose the game type again in the menu to restart the statistics.</source>
        <translation>Der Wert „Gespielt“ ist voll. Wählen Sie die Spielart im Menü erneut, um die Statistik neu zu beginnen.</translation>
    </message>
    <message>
        <source>The game&apos;s result could not be recorded: %1.

To go on, %2 Then choose Retry. Quit ends the game now and loses nothing: the next start finishes this game from the stops it drew.</source>
        <translation>Das Ergebnis des Spiels konnte nicht gespeichert werden: %1.

Um weiterzuspielen, %2 Wählen Sie dann „Wiederholen“. „Beenden“ beendet das Spiel sofort, ohne dass etwas verloren geht: der nächste Start beendet dieses Spiel mit den gezogenen Walzenstopps.</translation>
    </message>
    <message>
        <source>The double-up does not start</source>
        <translation>Das Risikospiel beginnt nicht</translation>
    </message>
    <message>
        <source>The game does not start</source>
        <translation>Das Spiel beginnt nicht</translation>
    </message>
    <message>
        <source>No game starts</source>
        <translation>Es beginnt kein Spiel</translation>
    </message>
    <message>
        <source>The double-up&apos;s result is not paid yet</source>
        <translation>Das Ergebnis des Risikospiels ist noch nicht ausgezahlt</translation>
    </message>
    <message>
        <source>The card is not dealt</source>
        <translation>Die Karte wird nicht aufgedeckt</translation>
    </message>
    <message>
        <source>The credits are not added</source>
        <translation>Die Credits werden nicht eingezahlt</translation>
    </message>
    <message>
        <source>The credits are not taken out</source>
        <translation>Die Credits werden nicht ausgezahlt</translation>
    </message>
    <message>
        <source>The game type does not change</source>
        <translation>Die Spielart ändert sich nicht</translation>
    </message>
    <message>
        <source>This game could not be counted</source>
        <translation>Dieses Spiel konnte nicht gezählt werden</translation>
    </message>
    <message>
        <source>What could not be read was not set aside</source>
        <translation>Was nicht gelesen werden konnte, wurde nicht beiseitegelegt</translation>
    </message>
    <message>
        <source>the store</source>
        <translation>der Speicher</translation>
    </message>
    <message>
        <source>the game&apos;s settings file</source>
        <translation>die Einstellungsdatei des Spiels</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source> at line %1</source>
        <translation> in Zeile %1</translation>
    </message>
    <message>
        <source>, in its [%1] group</source>
        <translation>, in der Gruppe [%1]</translation>
    </message>
    <message>
        <source>%1%2 cannot be read%3</source>
        <translation>%1%2 kann nicht gelesen werden%3</translation>
    </message>
    <message>
        <source>%1%2 is damaged%3%4%5; it was left as it is</source>
        <translation>%1%2 ist beschädigt%3%4%5; die Datei blieb unverändert</translation>
    </message>
    <message>
        <source>%1%2 could not be written: %3%4</source>
        <translation>%1%2 konnte nicht geschrieben werden: %3%4</translation>
    </message>
    <message>
        <source>%1holds &quot;%2&quot;, which is not a whole number; it was left as it is</source>
        <translation>%1enthält „%2“, keine ganze Zahl; der Wert blieb unverändert</translation>
    </message>
    <message>
        <source>%1holds %2, which is too large for a 32-bit number; it was left as it is</source>
        <translation>%1enthält %2, zu groß für eine 32-Bit-Zahl; der Wert blieb unverändert</translation>
    </message>
    <message>
        <source>%1%2 would leave the range 0 to 2147483647; nothing was written</source>
        <translation>%1%2 verließe den Bereich 0 bis 2147483647; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>%1%2 could not be used%3</source>
        <translation>%1%2 konnte nicht verwendet werden%3</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>is damaged</source>
        <translation>ist beschädigt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>sie ist schreibgeschützt</translation>
    </message>
    <message>
        <source>a folder stands in its place</source>
        <translation>an ihrer Stelle steht ein Ordner</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>ein anderes Programm hält ihre Sperre</translation>
    </message>
    <message>
        <source>another copy of the game has changed it</source>
        <translation>eine andere Kopie des Spiels hat sie geändert</translation>
    </message>
    <message>
        <source>it was removed or replaced while the game ran</source>
        <translation>sie wurde während des Spiels entfernt oder ersetzt</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>keine ganze Zahl</translation>
    </message>
    <message>
        <source>too large for a 32-bit number</source>
        <translation>zu groß für eine 32-Bit-Zahl</translation>
    </message>
    <message>
        <source>would leave the 32-bit range</source>
        <translation>verließe den 32-Bit-Bereich</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>Make sure %1 is a file you may read.</source>
        <translation>Stellen Sie sicher, dass Sie %1 lesen dürfen.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct or remove line %2, or put back a copy of the file you kept.</source>
        <translation>Öffnen Sie %1 in einem Texteditor und korrigieren oder entfernen Sie Zeile %2, oder spielen Sie eine aufbewahrte Kopie der Datei zurück.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and put back or correct %2 in its [%3] group, or put back a copy of the file you kept.</source>
        <translation>Öffnen Sie %1 in einem Texteditor und ergänzen oder korrigieren Sie %2 in der Gruppe [%3], oder spielen Sie eine aufbewahrte Kopie der Datei zurück.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct %2, or put back a copy of the file you kept.</source>
        <translation>Öffnen Sie %1 in einem Texteditor und korrigieren Sie %2, oder spielen Sie eine aufbewahrte Kopie der Datei zurück.</translation>
    </message>
    <message>
        <source>the damaged value</source>
        <translation>den beschädigten Wert</translation>
    </message>
    <message>
        <source>the value of %1</source>
        <translation>den Wert von %1</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct the value of %2.</source>
        <translation>Öffnen Sie %1 in einem Texteditor und korrigieren Sie den Wert von %2.</translation>
    </message>
    <message>
        <source>the key</source>
        <translation>dem Schlüssel</translation>
    </message>
    <message>
        <source>Free some space on the disk that holds %1.</source>
        <translation>Schaffen Sie Platz auf dem Datenträger mit %1.</translation>
    </message>
    <message>
        <source>Make %1 and %2 writable for you.</source>
        <translation>Machen Sie %1 und %2 für sich beschreibbar.</translation>
    </message>
    <message>
        <source>Move away the folder that stands in the place of %1.</source>
        <translation>Verschieben Sie den Ordner, der an der Stelle von %1 steht.</translation>
    </message>
    <message>
        <source>Close the other program that holds %1.</source>
        <translation>Schließen Sie das andere Programm, das %1 hält.</translation>
    </message>
    <message>
        <source>Close the other copy of the game that uses %1, then start this one again: it goes on from what is stored.</source>
        <translation>Schließen Sie die andere Kopie des Spiels, die %1 verwendet, und starten Sie dieses dann neu: es macht mit dem Gespeicherten weiter.</translation>
    </message>
    <message>
        <source>Put %1 back where it was, or start the game again to go on from what is there now.</source>
        <translation>Legen Sie %1 dorthin zurück, wo die Datei war, oder starten Sie das Spiel neu, um mit dem jetzigen Stand weiterzumachen.</translation>
    </message>
    <message>
        <source>Take out credits before adding more.</source>
        <translation>Zahlen Sie Credits aus, bevor Sie weitere einzahlen.</translation>
    </message>
    <message>
        <source>Make sure %1 can be read and written in %2.</source>
        <translation>Stellen Sie sicher, dass %1 in %2 gelesen und geschrieben werden kann.</translation>
    </message>
    <message>
        <source>%1 free games to go</source>
        <translation>noch %1 Freispiele</translation>
    </message>
    <message>
        <source>1 free game to go</source>
        <translation>noch 1 Freispiel</translation>
    </message>
    <message>
        <source>Playing last free game</source>
        <translation>Letztes Freispiel läuft</translation>
    </message>
    <message>
        <source>%1 won in free games</source>
        <translation>%1 in Freispielen gewonnen</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The %1 substitutes for all symbols except the %2.</source>
        <translation>Der %1 ersetzt alle Symbole außer dem %2.</translation>
    </message>
    <message>
        <source>Prizes are doubled when a substitution occurs in a winning combination.</source>
        <translation>Gewinne verdoppeln sich, wenn in einer Gewinnkombination ersetzt wird.</translation>
    </message>
    <message>
        <source>Only the highest win is paid on each pay line.</source>
        <translation>Je Gewinnlinie wird nur der höchste Gewinn bezahlt.</translation>
    </message>
    <message>
        <source>%1 free games are won with 3, 4 or 5 %2 anywhere.</source>
        <translation>%1 Freispiele gibt es mit 3, 4 oder 5 %2 an beliebiger Stelle.</translation>
    </message>
    <message>
        <source>All prizes are tripled during the free games.</source>
        <translation>In den Freispielen verdreifachen sich alle Gewinne.</translation>
    </message>
    <message>
        <source>Free games can be won again during the feature.</source>
        <translation>Freispiele können in den Freispielen erneut gewonnen werden.</translation>
    </message>
    <message>
        <source>The bet and the lines played stay those of the game that started the feature.</source>
        <translation>Einsatz und Linien bleiben die des Spiels, das die Freispiele ausgelöst hat.</translation>
    </message>
    <message>
        <source>No game played yet</source>
        <translation>Noch kein Spiel gespielt</translation>
    </message>
    <message>
        <source>Game %1 of %2 (newest first)</source>
        <translation>Spiel %1 von %2 (neuestes zuerst)</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source> (line %1: %2)</source>
        <translation> (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>No game can start and no credits can move: %1

%2</source>
        <translation>Es kann kein Spiel beginnen und kein Credit bewegt werden: %1

%2</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read%2. It was kept in the file&apos;s [%3] group for you to look at.</source>
        <translation>Das gespeicherte Spiel in %1 konnte nicht gelesen werden%2. Es wurde zur Ansicht in der Gruppe [%3] der Datei aufbewahrt.</translation>
    </message>
    <message>
        <source>The saved game is missing from %1.</source>
        <translation>In %1 fehlt das gespeicherte Spiel.</translation>
    </message>
    <message>
        <source>

The balance of %1 credits was restored from the meters (credits in - out - played + won). What the meters do not hold could not be restored: a win not yet collected, free games still to play, a game in flight or a double-up, if there was one.</source>
        <translation>

Das Guthaben von %1 Credits wurde aus den Zählern wiederhergestellt (eingezahlt - ausgezahlt - gesetzt + gewonnen). Was die Zähler nicht enthalten, ließ sich nicht wiederherstellen: ein noch nicht gutgeschriebener Gewinn, offene Freispiele, ein laufendes Spiel oder ein Risikospiel, falls es eines gab.</translation>
    </message>
    <message>
        <source> The last ten games, if there were any, were kept in the file&apos;s [%1] group.</source>
        <translation> Die letzten zehn Spiele, falls vorhanden, wurden in der Gruppe [%1] der Datei aufbewahrt.</translation>
    </message>
    <message>
        <source>%1The last ten games in %2 could not be read%3. They were moved to the file&apos;s [%4] group for you to look at, and the game recall starts afresh.</source>
        <translation>%1Die letzten zehn Spiele in %2 konnten nicht gelesen werden%3. Sie wurden zur Ansicht in die Gruppe [%4] der Datei verschoben; der Spielverlauf beginnt neu.</translation>
    </message>
    <message>
        <source>The session&apos;s figures could not be read (%1). A new session begins; the game itself is as it was.</source>
        <translation>Die Zahlen der Sitzung konnten nicht gelesen werden (%1). Eine neue Sitzung beginnt; das Spiel selbst bleibt, wie es war.</translation>
    </message>
    <message>
        <source>Session: %1 played, %2 games
Added %3, taken out %4, result %5</source>
        <translation>Sitzung: %1 gespielt, %2 Spiele
Eingezahlt %3, ausgezahlt %4, Ergebnis %5</translation>
    </message>
    <message>
        <source>Reality Check</source>
        <translation>Realitätscheck</translation>
    </message>
    <message>
        <source>You have played for %1 (hours:minutes) in this session: %2 games, with a result of %3 credits.

Do you want to continue?</source>
        <translation>Sie spielen in dieser Sitzung seit %1 (Stunden:Minuten): %2 Spiele, mit einem Ergebnis von %3 Guthaben.

Möchten Sie weiterspielen?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiterspielen</translation>
    </message>
    <message>
        <source>Take Out Credits</source>
        <translation>Auszahlen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Meters</name>
    <message>
        <source>Meters</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Credits In</source>
        <translation>Credits eingezahlt</translation>
    </message>
    <message>
        <source>Credits Out</source>
        <translation>Credits ausgezahlt</translation>
    </message>
    <message>
        <source>Credits Played</source>
        <translation>Credits gesetzt</translation>
    </message>
    <message>
        <source>Credits Won</source>
        <translation>Credits gewonnen</translation>
    </message>
    <message>
        <source>Games Played</source>
        <translation>Gespielte Spiele</translation>
    </message>
    <message>
        <source>In - Out - Played + Won</source>
        <translation>Ein - Aus - Gesetzt + Gewonnen</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Guthaben</translation>
    </message>
    <message>
        <source>Win to collect (into Credits Won when collected)</source>
        <translation>Offener Gewinn (zählt bei Gutschrift zu „gewonnen“)</translation>
    </message>
    <message>
        <source>Stake of the game in play (in Credits Played)</source>
        <translation>Einsatz des laufenden Spiels (in „gesetzt“)</translation>
    </message>
    <message>
        <source>The meters cannot be read: </source>
        <translation>Die Zähler können nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The meters agree: In - Out - Played + Won equals the credits.</source>
        <translation>Die Zähler stimmen: Ein - Aus - Gesetzt + Gewonnen ergibt das Guthaben.</translation>
    </message>
    <message>
        <source>The meters do not agree: In - Out - Played + Won differs from the credits by %1.</source>
        <translation>Die Zähler stimmen nicht: Ein - Aus - Gesetzt + Gewonnen weicht um %1 vom Guthaben ab.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>Readable</name>
    <message>
        <source>spades</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>clubs</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>hearts</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>diamonds</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>reel %1: %2</source>
        <translation>Walze %1: %2</translation>
    </message>
    <message>
        <source>Reels, %1. </source>
        <translation>Walzen, %1. </translation>
    </message>
    <message>
        <source>line %1 pays %2</source>
        <translation>Linie %1 zahlt %2</translation>
    </message>
    <message>
        <source>scatter pays %1 in each line</source>
        <translation>Scatter zahlt %1 in jeder Linie</translation>
    </message>
    <message>
        <source>No win.</source>
        <translation>Kein Gewinn.</translation>
    </message>
    <message>
        <source>Won %1: %2.</source>
        <translation>Gewinn %1: %2.</translation>
    </message>
    <message>
        <source> A free game, wins times 3.</source>
        <translation> Ein Freispiel, Gewinne mal 3.</translation>
    </message>
    <message>
        <source> %1 free games won.</source>
        <translation> %1 Freispiele gewonnen.</translation>
    </message>
    <message>
        <source>Reels spinning</source>
        <translation>Walzen drehen sich</translation>
    </message>
    <message>
        <source>Reels, no game played yet</source>
        <translation>Walzen, noch kein Spiel gespielt</translation>
    </message>
    <message>
        <source>1 Line</source>
        <translation>1 Linie</translation>
    </message>
    <message>
        <source>%1 Lines</source>
        <translation>%1 Linien</translation>
    </message>
    <message>
        <source>Play Free Games</source>
        <translation>Freispiele starten</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Card face down</source>
        <translation>Karte verdeckt</translation>
    </message>
    <message>
        <source>Card: %1</source>
        <translation>Karte: %1</translation>
    </message>
    <message>
        <source>You win</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>Spades</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>any %1 pays %2</source>
        <translation>%1 irgendwo zahlen %2</translation>
    </message>
    <message>
        <source>%1 pays %2</source>
        <translation>%1 zahlen %2</translation>
    </message>
    <message>
        <source>Scatter %1, anywhere in view, times the total bet: %2</source>
        <translation>Scatter %1, überall im Bild, mal Gesamteinsatz: %2</translation>
    </message>
    <message>
        <source>top</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Linie %1: %2</translation>
    </message>
    <message>
        <source>Keys: %1</source>
        <translation>Tasten: %1</translation>
    </message>
    <message>
        <source>No game played yet</source>
        <translation>Noch kein Spiel gespielt</translation>
    </message>
    <message>
        <source>Game %1, %2, %3 x %4. </source>
        <translation>Spiel %1, %2, %3 x %4. </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Linie</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 Linien</translation>
    </message>
    <message>
        <source>%1 on %2, %3</source>
        <translation>%1, Karte %2, %3</translation>
    </message>
    <message>
        <source> Double-up of %1: handed back %2 (%3).</source>
        <translation> Risikospiel mit %1: zurück kamen %2 (%3).</translation>
    </message>
    <message>
        <source> %1: before %2, after %3.</source>
        <translation> %1: vorher %2, nachher %3.</translation>
    </message>
</context>
<context>
    <name>Recall</name>
    <message>
        <source>Game %1   %2   %3 line x %4%5</source>
        <translation>Spiel %1   %2   %3 Linie x %4%5</translation>
    </message>
    <message>
        <source>Game %1   %2   %3 lines x %4%5</source>
        <translation>Spiel %1   %2   %3 Linien x %4%5</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>   FREE GAME (wins x3)</source>
        <translation>   FREISPIEL (Gewinne x3)</translation>
    </message>
    <message>
        <source>   stake %1</source>
        <translation>   Einsatz %1</translation>
    </message>
    <message>
        <source>Line %1 wins</source>
        <translation>Linie %1 gewinnt</translation>
    </message>
    <message>
        <source>No winning line</source>
        <translation>Keine Gewinnlinie</translation>
    </message>
    <message>
        <source>Scatter pay (in each line)</source>
        <translation>Scatter-Gewinn (in jeder Linie)</translation>
    </message>
    <message>
        <source>Free games awarded</source>
        <translation>Freispiele gewonnen</translation>
    </message>
    <message>
        <source>Total win</source>
        <translation>Gesamtgewinn</translation>
    </message>
    <message>
        <source>Double-up of %1: handed back %2</source>
        <translation>Risikospiel mit %1: zurück kamen %2</translation>
    </message>
    <message>
        <source>right</source>
        <translation>richtig</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>No double-up</source>
        <translation>Kein Risikospiel</translation>
    </message>
    <message>
        <source>Credits (with the win to collect)</source>
        <translation>Guthaben (mit offenem Gewinn)</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Gewinne</translation>
    </message>
    <message>
        <source>%1: before %2, after %3</source>
        <translation>%1: vorher %2, nachher %3</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Spades</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Karo</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Pay Lines</source>
        <translation>Gewinnlinien</translation>
    </message>
    <message>
        <source>Pay Table</source>
        <translation>Gewinnplan</translation>
    </message>
    <message>
        <source>PAY LINES</source>
        <translation>GEWINNLINIEN</translation>
    </message>
    <message>
        <source>A line pays for symbols in a row from the leftmost reel. The lines played are the first 1, 3, 5, 7 or 9.</source>
        <translation>Eine Linie zahlt für gleiche Symbole in Folge ab der linken Walze. Gespielt werden die ersten 1, 3, 5, 7 oder 9 Linien.</translation>
    </message>
    <message>
        <source>Line pays, times the bet per line</source>
        <translation>Liniengewinne, mal Einsatz je Linie</translation>
    </message>
    <message>
        <source>The pay lines and the keys: “Pay Lines” or P</source>
        <translation>Gewinnlinien und Tasten: „Gewinnlinien“ oder P</translation>
    </message>
    <message>
        <source>SCATTER: ANYWHERE IN VIEW</source>
        <translation>SCATTER: ÜBERALL IM BILD</translation>
    </message>
    <message>
        <source>times the total bet</source>
        <translation>mal Gesamteinsatz</translation>
    </message>
    <message>
        <source>any %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>RULES</source>
        <translation>REGELN</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>every game</source>
        <translation>jedes Spiel</translation>
    </message>
    <message>
        <source>1 in a million</source>
        <translation>1 von 1 Million</translation>
    </message>
    <message>
        <source>1 in 10 million</source>
        <translation>1 von 10 Mio.</translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation>1 von %1</translation>
    </message>
    <message>
        <source>under 1x</source>
        <translation>unter 1x</translation>
    </message>
    <message>
        <source>500x and over</source>
        <translation>500x und mehr</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Lifetime</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Paid games</source>
        <translation>Bezahlte Spiele</translation>
    </message>
    <message>
        <source>Return (won / played)</source>
        <translation>Quote (Gewinn / Einsatz)</translation>
    </message>
    <message>
        <source>Return at 9 lines</source>
        <translation>Quote bei 9 Linien</translation>
    </message>
    <message>
        <source>95 % interval</source>
        <translation>95-%-Intervall</translation>
    </message>
    <message>
        <source>Biggest win</source>
        <translation>Höchster Gewinn</translation>
    </message>
    <message>
        <source>Longest run without a win</source>
        <translation>Max. Serie ohne Gewinn</translation>
    </message>
    <message>
        <source>Exact return</source>
        <translation>Exakte Quote</translation>
    </message>
    <message>
        <source>Wins before any double-up, free games included. The interval is for paid games at 9 lines with their free games: the exact return lies inside it in 95 sessions of 100.</source>
        <translation>Gewinne vor dem Risikospiel, mit Freispielen. Das Intervall gilt für bezahlte Spiele mit 9 Linien samt Freispielen: Die exakte Quote liegt in 95 von 100 Sitzungen darin.</translation>
    </message>
    <message>
        <source>The lifetime figures cannot be read, and are kept as they are: </source>
        <translation>Die Gesamtzahlen können nicht gelesen werden und bleiben, wie sie sind: </translation>
    </message>
    <message>
        <source>Paid games by their win in multiples of their total bet (free games are not in the bands). A white mark shows the game&apos;s exact share for the lines they were played at.</source>
        <translation>Bezahlte Spiele nach ihrem Gewinn als Vielfaches ihres Gesamteinsatzes (Freispiele zählen nicht mit). Eine weiße Marke zeigt den exakten Anteil des Spiels für die gespielten Linien.</translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games: no game yet, %1 credits.</source>
        <translation>Guthaben über die Spiele dieser Sitzung: noch kein Spiel, Guthaben %1.</translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games: %1 at the start, %2 after %3 games; lowest %4, highest %5.</source>
        <translation>Guthaben über die Spiele dieser Sitzung: %1 zu Beginn, %2 nach %3 Spielen; niedrigster Stand %4, höchster %5.</translation>
    </message>
    <message>
        <source>%1: session %2 (exact %3), lifetime %4 (exact %5)</source>
        <translation>%1: Sitzung %2 (exakt %3), gesamt %4 (exakt %5)</translation>
    </message>
    <message>
        <source>Paid games by band of the total bet. </source>
        <translation>Bezahlte Spiele nach Gewinnklasse des Gesamteinsatzes. </translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games</source>
        <translation>Guthaben über die Spiele dieser Sitzung</translation>
    </message>
    <message>
        <source>games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>No game yet this session</source>
        <translation>Noch kein Spiel in dieser Sitzung</translation>
    </message>
    <message>
        <source>Wins by band</source>
        <translation>Gewinne nach Klasse</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>Diese Sitzung</translation>
    </message>
    <message>
        <source>Exact share</source>
        <translation>Exakter Anteil</translation>
    </message>
</context>
<context>
    <name>WinShow</name>
    <message>
        <source>Scatter pays %1</source>
        <translation>Scatter zahlt %1</translation>
    </message>
    <message>
        <source>Line %1 pays %2</source>
        <translation>Linie %1 zahlt %2</translation>
    </message>
    <message>
        <source>HUGE WIN</source>
        <translation>RIESENGEWINN</translation>
    </message>
    <message>
        <source>BIG WIN</source>
        <translation>GROSSGEWINN</translation>
    </message>
    <message>
        <source>CREDITS</source>
        <translation>CREDITS</translation>
    </message>
    <message>
        <source>%1 FREE GAMES</source>
        <translation>%1 FREISPIELE</translation>
    </message>
    <message>
        <source>Every win pays triple</source>
        <translation>Jeder Gewinn zählt dreifach</translation>
    </message>
    <message>
        <source>FREE GAMES OVER</source>
        <translation>FREISPIELE VORBEI</translation>
    </message>
    <message>
        <source>Total won: %1</source>
        <translation>Gesamtgewinn: %1</translation>
    </message>
    <message>
        <source>Press Menu to add credits</source>
        <translation>Credits im Menü einzahlen</translation>
    </message>
</context>
</TS>
