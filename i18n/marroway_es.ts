<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AmountArrow</name>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Menos</translation>
    </message>
</context>
<context>
    <name>Art</name>
    <message>
        <source>BET</source>
        <translation>APUESTA</translation>
    </message>
    <message>
        <source>LINES</source>
        <translation>LÍNEAS</translation>
    </message>
    <message>
        <source>LINE</source>
        <translation>LÍNEA</translation>
    </message>
    <message>
        <source>Take Win</source>
        <translation>Cobrar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Scorecard</source>
        <translation>Premios</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Auto-Play</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Doblar</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>premio</translation>
    </message>
    <message>
        <source>$1 = 20 Credits</source>
        <translation>1 $ = 20 créditos</translation>
    </message>
</context>
<context>
    <name>AutoPlay</name>
    <message>
        <source>Until stopped</source>
        <translation>Hasta parar</translation>
    </message>
    <message numerus="yes">
        <source>%n games</source>
        <translation>
            <numerusform>%n jugada</numerusform>
            <numerusform>%n jugadas</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 credits</source>
        <translation>%1 créditos</translation>
    </message>
    <message>
        <source>%1x the total bet</source>
        <translation>%1x la apuesta</translation>
    </message>
    <message numerus="yes">
        <source>Auto play stopped: %n games played</source>
        <translation>
            <numerusform>Automático detenido: %n jugada</numerusform>
            <numerusform>Automático detenido: %n jugadas</numerusform>
        </translation>
    </message>
    <message>
        <source>Auto play stopped: the credits fell by %1</source>
        <translation>Automático detenido: los créditos bajaron %1</translation>
    </message>
    <message>
        <source>Auto play stopped: a win of %1x the total bet</source>
        <translation>Automático detenido: premio de %1x la apuesta total</translation>
    </message>
    <message>
        <source>Auto play stopped: free games won</source>
        <translation>Automático detenido: tiradas gratis ganadas</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Double Up</source>
        <translation>Doblar premio</translation>
    </message>
    <message>
        <source>Choose a SUIT, RED/BLACK or TAKE WIN</source>
        <translation>Elija PALO, ROJO/NEGRO o COBRAR</translation>
    </message>
    <message>
        <source>Previous Cards</source>
        <translation>Últimas cartas</translation>
    </message>
    <message>
        <source>Gamble Amount</source>
        <translation>Importe en juego</translation>
    </message>
    <message>
        <source>Gamble to Win</source>
        <translation>Premio posible</translation>
    </message>
    <message>
        <source>Suit</source>
        <translation>Palo</translation>
    </message>
    <message>
        <source>Red/Black</source>
        <translation>Rojo/Negro</translation>
    </message>
    <message>
        <source>YOU WIN!!!</source>
        <translation>¡PREMIO!</translation>
    </message>
    <message>
        <source>kookaburra</source>
        <translation>kookaburra</translation>
    </message>
    <message>
        <source>parrots</source>
        <translation>loros</translation>
    </message>
    <message>
        <source>rose</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>tulip</source>
        <translation>tulipán</translation>
    </message>
    <message>
        <source>apple</source>
        <translation>manzana</translation>
    </message>
    <message>
        <source>cockatoo</source>
        <translation>cacatúa</translation>
    </message>
    <message>
        <source>lorikeet</source>
        <translation>lori</translation>
    </message>
    <message>
        <source>apples</source>
        <translation>manzanas</translation>
    </message>
    <message>
        <source>Scorecard</source>
        <translation>Tabla de premios</translation>
    </message>
    <message>
        <source>Exit Scorecard</source>
        <translation>Cerrar tabla</translation>
    </message>
    <message>
        <source>Game Recall</source>
        <translation>Historial de jugadas</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Bet</source>
        <translation>Apuesta</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Premio</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Jugado</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retorno</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Tasa</translation>
    </message>
    <message>
        <source>Click Here To Play Free Games</source>
        <translation>Pulse aquí para las tiradas gratis</translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Session %1 played, result %2</source>
        <translation>Sesión: %1 jugado, resultado %2</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>bets again (or presses the control with the focus)</source>
        <translation>vuelve a apostar (o pulsa el control con el foco)</translation>
    </message>
    <message>
        <source>choose 1, 3, 5, 7 or 9 lines</source>
        <translation>eligen 1, 3, 5, 7 o 9 líneas</translation>
    </message>
    <message>
        <source>bet 1, 2, 5, 10 or 20 a line</source>
        <translation>apuestan 1, 2, 5, 10 o 20 por línea</translation>
    </message>
    <message>
        <source>double up</source>
        <translation>doblar premio</translation>
    </message>
    <message>
        <source>auto play</source>
        <translation>juego automático</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>menú</translation>
    </message>
    <message>
        <source>score card</source>
        <translation>tabla de premios</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>silencio</translation>
    </message>
    <message>
        <source>closes</source>
        <translation>cierra</translation>
    </message>
    <message>
        <source>window or full screen</source>
        <translation>ventana o pantalla completa</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>black</source>
        <translation>negro</translation>
    </message>
    <message>
        <source>the suits</source>
        <translation>los palos</translation>
    </message>
    <message>
        <source>take the win</source>
        <translation>cobrar</translation>
    </message>
    <message>
        <source>press</source>
        <translation>pulsa</translation>
    </message>
    <message>
        <source>turn the page</source>
        <translation>pasa la página</translation>
    </message>
    <message>
        <source>previous game</source>
        <translation>jugada anterior</translation>
    </message>
    <message>
        <source>next game</source>
        <translation>jugada siguiente</translation>
    </message>
    <message>
        <source>more (on the amount&apos;s arrows)</source>
        <translation>más (en las flechas del importe)</translation>
    </message>
    <message>
        <source>less</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>next control</source>
        <translation>control siguiente</translation>
    </message>
    <message>
        <source>previous control</source>
        <translation>control anterior</translation>
    </message>
    <message>
        <source> to </source>
        <translation> a </translation>
    </message>
    <message>
        <source>anywhere</source>
        <translation>en todas partes</translation>
    </message>
    <message>
        <source>main screen</source>
        <translation>pantalla principal</translation>
    </message>
    <message>
        <source>double-up</source>
        <translation>doblar premio</translation>
    </message>
    <message>
        <source>game recall</source>
        <translation>historial</translation>
    </message>
    <message>
        <source>player menu</source>
        <translation>menú del jugador</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Sound and Play</source>
        <translation>Sonido y juego</translation>
    </message>
    <message>
        <source>Mute (Ctrl+M)</source>
        <translation>Silencio (Ctrl+M)</translation>
    </message>
    <message>
        <source>Quick stop</source>
        <translation>Parada rápida</translation>
    </message>
    <message>
        <source>A bet, Space or a click on the reels stops a spin at once</source>
        <translation>Una apuesta, Espacio o un clic en los rodillos los detiene al instante</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>The game speaks the chosen language from its next start</source>
        <translation>El juego usa el idioma elegido a partir del próximo inicio</translation>
    </message>
    <message>
        <source>at next start</source>
        <translation>al reiniciar</translation>
    </message>
    <message>
        <source>Player Menu</source>
        <translation>Menú del jugador</translation>
    </message>
    <message>
        <source>Game Type</source>
        <translation>Tipo de juego</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Incremento</translation>
    </message>
    <message>
        <source>Set Credits to</source>
        <translation>Fijar créditos en</translation>
    </message>
    <message>
        <source>Add Credits</source>
        <translation>Añadir créditos</translation>
    </message>
    <message>
        <source>Take Out Credits</source>
        <translation>Retirar créditos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Game Recall</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Contadores</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Play in a window (F11)</source>
        <translation>Jugar en una ventana (F11)</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
</context>
<context>
    <name>MenuAutoPlay</name>
    <message>
        <source>Auto Play</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Stop when free games are won</source>
        <translation>Parar al ganar tiradas gratis</translation>
    </message>
    <message>
        <source>&amp;Games</source>
        <translation>&amp;Jugadas</translation>
    </message>
    <message>
        <source>Stop at a &amp;loss of</source>
        <translation>Parar al &amp;perder</translation>
    </message>
    <message>
        <source>Stop at a &amp;win of</source>
        <translation>Parar al &amp;ganar</translation>
    </message>
    <message>
        <source>Auto play stops once the credits have fallen this far from where it started</source>
        <translation>El juego automático se detiene cuando los créditos han bajado esta cantidad desde el inicio</translation>
    </message>
    <message>
        <source>Auto play stops after a game that wins at least this much</source>
        <translation>El juego automático se detiene tras una jugada que gane al menos esto</translation>
    </message>
</context>
<context>
    <name>MenuWindow</name>
    <message>
        <source>Reality check</source>
        <translation>Aviso de sesión</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Every %1 min</source>
        <translation>Cada %1 min</translation>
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
        <translation>Se ha producido un problema</translation>
    </message>
    <message>
        <source>Unknown operation %1</source>
        <translation>Operación desconocida %1</translation>
    </message>
    <message>
        <source>Do you want to quit Marroway?</source>
        <translation>¿Desea salir de Marroway?</translation>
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
        <translation>La opción se mantiene hasta que se cierre el juego, pero no se pudo guardar: %1.

%2</translation>
    </message>
    <message>
        <source>Cannot add %1 credits: the credits would go beyond %2.</source>
        <translation>No se pueden añadir %1 créditos: los créditos superarían %2.</translation>
    </message>
    <message>
        <source>Cannot add %1 credits: the Credits In meter would go beyond %2.</source>
        <translation>No se pueden añadir %1 créditos: el contador «Créditos entrados» superaría %2.</translation>
    </message>
    <message>
        <source>Cannot take out the credits: credits and win together go beyond %1.</source>
        <translation>No se pueden retirar los créditos: créditos y premio juntos superan %1.</translation>
    </message>
    <message>
        <source>Cannot take out the credits: the meters would go beyond %1.</source>
        <translation>No se pueden retirar los créditos: los contadores superarían %1.</translation>
    </message>
    <message>
        <source>taking out Credits to the amount of %1</source>
        <translation>¿Retirar %1 créditos?</translation>
    </message>
    <message>
        <source>The game type cannot change during a double-up. Finish the double-up first.</source>
        <translation>El tipo de juego no puede cambiar mientras se dobla el premio. Termine antes la jugada de doblar.</translation>
    </message>
    <message>
        <source>Take out the credits before choosing a game type: the %1 credits and the win would be lost.</source>
        <translation>Retire los créditos antes de elegir un tipo de juego: se perderían los %1 créditos y el premio.</translation>
    </message>
    <message>
        <source>The game cannot keep its books: %1.

%2 Then choose Retry. Quit ends the game now; nothing is lost.</source>
        <translation>El juego no puede guardar sus cuentas: %1.

%2 Después elija Reintentar. Salir cierra el juego ahora; no se pierde nada.</translation>
    </message>
    <message>
        <source>Some options could not be read and are as at first: %1.</source>
        <translation>Algunas opciones no se pudieron leer y vuelven a su valor inicial: %1.</translation>
    </message>
    <message>
        <source>The sound setting holds until the game closes, but could not be kept: %1.

%2</source>
        <translation>El ajuste del sonido se mantiene hasta que se cierre el juego, pero no se pudo guardar: %1.

%2</translation>
    </message>
    <message>
        <source>No game can start: %1.

%2 Then play again.</source>
        <translation>No puede empezar ninguna jugada: %1.

%2 Después vuelva a jugar.</translation>
    </message>
    <message>
        <source>The win of %1 cannot be collected: the credits would go beyond %2.</source>
        <translation>El premio de %1 no se puede cobrar: los créditos superarían %2.</translation>
    </message>
    <message>
        <source>The Played figure is full. Choose the game type again in the menu to restart the statistics.</source>
        <translation>La cifra «Jugado» está llena. Vuelva a elegir el tipo de juego en el menú para reiniciar la estadística.</translation>
    </message>
    <message>
        <source>The game&apos;s result could not be recorded: %1.

To go on, %2 Then choose Retry. Quit ends the game now and loses nothing: the next start finishes this game from the stops it drew.</source>
        <translation>No se pudo registrar el resultado de la jugada: %1.

Para seguir, %2 Después elija Reintentar. Salir cierra el juego ahora sin perder nada: el próximo inicio termina esta jugada con las paradas ya sorteadas.</translation>
    </message>
    <message>
        <source>The double-up does not start</source>
        <translation>No empieza la jugada de doblar</translation>
    </message>
    <message>
        <source>The game does not start</source>
        <translation>La jugada no empieza</translation>
    </message>
    <message>
        <source>No game starts</source>
        <translation>No empieza ninguna jugada</translation>
    </message>
    <message>
        <source>The double-up&apos;s result is not paid yet</source>
        <translation>El resultado de doblar aún no se ha pagado</translation>
    </message>
    <message>
        <source>The card is not dealt</source>
        <translation>La carta no se reparte</translation>
    </message>
    <message>
        <source>The credits are not added</source>
        <translation>Los créditos no se añaden</translation>
    </message>
    <message>
        <source>The credits are not taken out</source>
        <translation>Los créditos no se retiran</translation>
    </message>
    <message>
        <source>The game type does not change</source>
        <translation>El tipo de juego no cambia</translation>
    </message>
    <message>
        <source>This game could not be counted</source>
        <translation>Esta jugada no se pudo contar</translation>
    </message>
    <message>
        <source>What could not be read was not set aside</source>
        <translation>Lo que no se pudo leer no se apartó</translation>
    </message>
    <message>
        <source>the store</source>
        <translation>el almacén</translation>
    </message>
    <message>
        <source>the game&apos;s settings file</source>
        <translation>el archivo de ajustes del juego</translation>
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
        <translation> en la línea %1</translation>
    </message>
    <message>
        <source>, in its [%1] group</source>
        <translation>, en su grupo [%1]</translation>
    </message>
    <message>
        <source>%1%2 cannot be read%3</source>
        <translation>%1no se puede leer %2%3</translation>
    </message>
    <message>
        <source>%1%2 is damaged%3%4%5; it was left as it is</source>
        <translation>%1%2 está dañado%3%4%5; se ha dejado como estaba</translation>
    </message>
    <message>
        <source>%1%2 could not be written: %3%4</source>
        <translation>%1no se pudo escribir %2: %3%4</translation>
    </message>
    <message>
        <source>%1holds &quot;%2&quot;, which is not a whole number; it was left as it is</source>
        <translation>%1contiene «%2», que no es un número entero; se ha dejado como estaba</translation>
    </message>
    <message>
        <source>%1holds %2, which is too large for a 32-bit number; it was left as it is</source>
        <translation>%1contiene %2, demasiado grande para un número de 32 bits; se ha dejado como estaba</translation>
    </message>
    <message>
        <source>%1%2 would leave the range 0 to 2147483647; nothing was written</source>
        <translation>%1%2 saldría del intervalo de 0 a 2147483647; no se ha escrito nada</translation>
    </message>
    <message>
        <source>%1%2 could not be used%3</source>
        <translation>%1no se pudo usar %2%3</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
    <message>
        <source>is damaged</source>
        <translation>está dañado</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>es de solo lectura</translation>
    </message>
    <message>
        <source>a folder stands in its place</source>
        <translation>hay una carpeta en su lugar</translation>
    </message>
    <message>
        <source>another program holds its lock</source>
        <translation>otro programa tiene su bloqueo</translation>
    </message>
    <message>
        <source>another copy of the game has changed it</source>
        <translation>otra copia del juego lo ha cambiado</translation>
    </message>
    <message>
        <source>it was removed or replaced while the game ran</source>
        <translation>se quitó o se sustituyó mientras el juego estaba abierto</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>no es un número entero</translation>
    </message>
    <message>
        <source>too large for a 32-bit number</source>
        <translation>demasiado grande para un número de 32 bits</translation>
    </message>
    <message>
        <source>would leave the 32-bit range</source>
        <translation>saldría del intervalo de 32 bits</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ha fallado</translation>
    </message>
    <message>
        <source>Make sure %1 is a file you may read.</source>
        <translation>Compruebe que %1 es un archivo que usted puede leer.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct or remove line %2, or put back a copy of the file you kept.</source>
        <translation>Abra %1 en un editor de texto y corrija o quite la línea %2, o restaure una copia del archivo que haya guardado.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and put back or correct %2 in its [%3] group, or put back a copy of the file you kept.</source>
        <translation>Abra %1 en un editor de texto y restaure o corrija %2 en su grupo [%3], o restaure una copia del archivo que haya guardado.</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct %2, or put back a copy of the file you kept.</source>
        <translation>Abra %1 en un editor de texto y corrija %2, o restaure una copia del archivo que haya guardado.</translation>
    </message>
    <message>
        <source>the damaged value</source>
        <translation>el valor dañado</translation>
    </message>
    <message>
        <source>the value of %1</source>
        <translation>el valor de %1</translation>
    </message>
    <message>
        <source>Open %1 in a text editor and correct the value of %2.</source>
        <translation>Abra %1 en un editor de texto y corrija el valor de %2.</translation>
    </message>
    <message>
        <source>the key</source>
        <translation>la clave</translation>
    </message>
    <message>
        <source>Free some space on the disk that holds %1.</source>
        <translation>Libere espacio en el disco que contiene %1.</translation>
    </message>
    <message>
        <source>Make %1 and %2 writable for you.</source>
        <translation>Haga que %1 y %2 se puedan escribir con su usuario.</translation>
    </message>
    <message>
        <source>Move away the folder that stands in the place of %1.</source>
        <translation>Mueva la carpeta que ocupa el lugar de %1.</translation>
    </message>
    <message>
        <source>Close the other program that holds %1.</source>
        <translation>Cierre el otro programa que tiene abierto %1.</translation>
    </message>
    <message>
        <source>Close the other copy of the game that uses %1, then start this one again: it goes on from what is stored.</source>
        <translation>Cierre la otra copia del juego que usa %1 y vuelva a iniciar esta: seguirá desde lo guardado.</translation>
    </message>
    <message>
        <source>Put %1 back where it was, or start the game again to go on from what is there now.</source>
        <translation>Devuelva %1 a donde estaba, o vuelva a iniciar el juego para seguir desde lo que hay ahora.</translation>
    </message>
    <message>
        <source>Take out credits before adding more.</source>
        <translation>Retire créditos antes de añadir más.</translation>
    </message>
    <message>
        <source>Make sure %1 can be read and written in %2.</source>
        <translation>Compruebe que %1 se puede leer y escribir en %2.</translation>
    </message>
    <message>
        <source>%1 free games to go</source>
        <translation>quedan %1 tiradas gratis</translation>
    </message>
    <message>
        <source>1 free game to go</source>
        <translation>queda 1 tirada gratis</translation>
    </message>
    <message>
        <source>Playing last free game</source>
        <translation>Última tirada gratis</translation>
    </message>
    <message>
        <source>%1 won in free games</source>
        <translation>%1 ganados en tiradas gratis</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The %1 substitutes for all symbols except the %2.</source>
        <translation>La %1 sustituye a todos los símbolos excepto la %2.</translation>
    </message>
    <message>
        <source>Prizes are doubled when a substitution occurs in a winning combination.</source>
        <translation>Los premios se doblan cuando hay una sustitución en una combinación ganadora.</translation>
    </message>
    <message>
        <source>Only the highest win is paid on each pay line.</source>
        <translation>En cada línea de pago solo se paga el premio más alto.</translation>
    </message>
    <message>
        <source>%1 free games are won with 3, 4 or 5 %2 anywhere.</source>
        <translation>Se ganan %1 tiradas gratis con 3, 4 o 5 %2 en cualquier posición.</translation>
    </message>
    <message>
        <source>All prizes are tripled during the free games.</source>
        <translation>Durante las tiradas gratis todos los premios se triplican.</translation>
    </message>
    <message>
        <source>Free games can be won again during the feature.</source>
        <translation>Las tiradas gratis se pueden volver a ganar durante la función.</translation>
    </message>
    <message>
        <source>The bet and the lines played stay those of the game that started the feature.</source>
        <translation>La apuesta y las líneas son las de la jugada que activó la función.</translation>
    </message>
    <message>
        <source>No game played yet</source>
        <translation>Aún no se ha jugado</translation>
    </message>
    <message>
        <source>Game %1 of %2 (newest first)</source>
        <translation>Jugada %1 de %2 (la más reciente primero)</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source> (line %1: %2)</source>
        <translation> (línea %1: %2)</translation>
    </message>
    <message>
        <source>No game can start and no credits can move: %1

%2</source>
        <translation>No puede empezar ninguna jugada ni moverse ningún crédito: %1

%2</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read%2. It was kept in the file&apos;s [%3] group for you to look at.</source>
        <translation>No se pudo leer la partida guardada en %1%2. Se ha conservado en el grupo [%3] del archivo para que pueda revisarla.</translation>
    </message>
    <message>
        <source>The saved game is missing from %1.</source>
        <translation>Falta la partida guardada en %1.</translation>
    </message>
    <message>
        <source>

The balance of %1 credits was restored from the meters (credits in - out - played + won). What the meters do not hold could not be restored: a win not yet collected, free games still to play, a game in flight or a double-up, if there was one.</source>
        <translation>

El saldo de %1 créditos se ha recuperado de los contadores (entrados - retirados - jugados + ganados). Lo que los contadores no guardan no se pudo recuperar: un premio aún sin cobrar, tiradas gratis pendientes, una jugada en curso o una jugada de doblar, si la había.</translation>
    </message>
    <message>
        <source> The last ten games, if there were any, were kept in the file&apos;s [%1] group.</source>
        <translation> Las últimas diez jugadas, si las había, se han conservado en el grupo [%1] del archivo.</translation>
    </message>
    <message>
        <source>%1The last ten games in %2 could not be read%3. They were moved to the file&apos;s [%4] group for you to look at, and the game recall starts afresh.</source>
        <translation>%1No se pudieron leer las últimas diez jugadas en %2%3. Se han movido al grupo [%4] del archivo para que pueda revisarlas, y el historial empieza de nuevo.</translation>
    </message>
    <message>
        <source>The session&apos;s figures could not be read (%1). A new session begins; the game itself is as it was.</source>
        <translation>No se pudieron leer las cifras de la sesión (%1). Empieza una sesión nueva; el juego sigue como estaba.</translation>
    </message>
    <message>
        <source>Session: %1 played, %2 games
Added %3, taken out %4, result %5</source>
        <translation>Sesión: %1 jugado, %2 jugadas
Añadido %3, retirado %4, resultado %5</translation>
    </message>
    <message>
        <source>Reality Check</source>
        <translation>Aviso de sesión</translation>
    </message>
    <message>
        <source>You have played for %1 (hours:minutes) in this session: %2 games, with a result of %3 credits.

Do you want to continue?</source>
        <translation>Lleva %1 (horas:minutos) jugando en esta sesión: %2 jugadas, con un resultado de %3 créditos.

¿Desea continuar?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Take Out Credits</source>
        <translation>Retirar créditos</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>Meters</name>
    <message>
        <source>Meters</source>
        <translation>Contadores</translation>
    </message>
    <message>
        <source>Credits In</source>
        <translation>Créditos entrados</translation>
    </message>
    <message>
        <source>Credits Out</source>
        <translation>Créditos retirados</translation>
    </message>
    <message>
        <source>Credits Played</source>
        <translation>Créditos jugados</translation>
    </message>
    <message>
        <source>Credits Won</source>
        <translation>Créditos ganados</translation>
    </message>
    <message>
        <source>Games Played</source>
        <translation>Jugadas</translation>
    </message>
    <message>
        <source>In - Out - Played + Won</source>
        <translation>Entrados - Retirados - Jugados + Ganados</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Win to collect (into Credits Won when collected)</source>
        <translation>Premio por cobrar (pasa a «ganados» al cobrarlo)</translation>
    </message>
    <message>
        <source>Stake of the game in play (in Credits Played)</source>
        <translation>Apuesta de la jugada en curso (en «jugados»)</translation>
    </message>
    <message>
        <source>The meters cannot be read: </source>
        <translation>No se pueden leer los contadores: </translation>
    </message>
    <message>
        <source>The meters agree: In - Out - Played + Won equals the credits.</source>
        <translation>Los contadores cuadran: Entrados - Retirados - Jugados + Ganados es igual a los créditos.</translation>
    </message>
    <message>
        <source>The meters do not agree: In - Out - Played + Won differs from the credits by %1.</source>
        <translation>Los contadores no cuadran: Entrados - Retirados - Jugados + Ganados difiere de los créditos en %1.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>Readable</name>
    <message>
        <source>spades</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>clubs</source>
        <translation>tréboles</translation>
    </message>
    <message>
        <source>hearts</source>
        <translation>corazones</translation>
    </message>
    <message>
        <source>diamonds</source>
        <translation>diamantes</translation>
    </message>
    <message>
        <source>reel %1: %2</source>
        <translation>rodillo %1: %2</translation>
    </message>
    <message>
        <source>Reels, %1. </source>
        <translation>Rodillos, %1. </translation>
    </message>
    <message>
        <source>line %1 pays %2</source>
        <translation>la línea %1 paga %2</translation>
    </message>
    <message>
        <source>scatter pays %1 in each line</source>
        <translation>el scatter paga %1 en cada línea</translation>
    </message>
    <message>
        <source>No win.</source>
        <translation>Sin premio.</translation>
    </message>
    <message>
        <source>Won %1: %2.</source>
        <translation>Premio %1: %2.</translation>
    </message>
    <message>
        <source> A free game, wins times 3.</source>
        <translation> Tirada gratis, premios x3.</translation>
    </message>
    <message>
        <source> %1 free games won.</source>
        <translation> %1 tiradas gratis ganadas.</translation>
    </message>
    <message>
        <source>Reels spinning</source>
        <translation>Rodillos girando</translation>
    </message>
    <message>
        <source>Reels, no game played yet</source>
        <translation>Rodillos, aún no se ha jugado</translation>
    </message>
    <message>
        <source>1 Line</source>
        <translation>1 línea</translation>
    </message>
    <message>
        <source>%1 Lines</source>
        <translation>%1 líneas</translation>
    </message>
    <message>
        <source>Play Free Games</source>
        <translation>Jugar tiradas gratis</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Silencio</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Card face down</source>
        <translation>Carta boca abajo</translation>
    </message>
    <message>
        <source>Card: %1</source>
        <translation>Carta: %1</translation>
    </message>
    <message>
        <source>You win</source>
        <translation>Ha ganado</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Corazones</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Diamantes</translation>
    </message>
    <message>
        <source>Spades</source>
        <translation>Picas</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Tréboles</translation>
    </message>
    <message>
        <source>any %1 pays %2</source>
        <translation>%1 en cualquier posición pagan %2</translation>
    </message>
    <message>
        <source>%1 pays %2</source>
        <translation>%1 pagan %2</translation>
    </message>
    <message>
        <source>Scatter %1, anywhere in view, times the total bet: %2</source>
        <translation>Scatter %1, en cualquier posición, por la apuesta total: %2</translation>
    </message>
    <message>
        <source>top</source>
        <translation>arriba</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>centro</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>abajo</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>Keys: %1</source>
        <translation>Teclas: %1</translation>
    </message>
    <message>
        <source>No game played yet</source>
        <translation>Aún no se ha jugado</translation>
    </message>
    <message>
        <source>Game %1, %2, %3 x %4. </source>
        <translation>Jugada %1, %2, %3 x %4. </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 línea</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 líneas</translation>
    </message>
    <message>
        <source>%1 on %2, %3</source>
        <translation>%1, carta %2, %3</translation>
    </message>
    <message>
        <source> Double-up of %1: handed back %2 (%3).</source>
        <translation> Doblar %1: devolvió %2 (%3).</translation>
    </message>
    <message>
        <source> %1: before %2, after %3.</source>
        <translation> %1: antes %2, después %3.</translation>
    </message>
</context>
<context>
    <name>Recall</name>
    <message>
        <source>Game %1   %2   %3 line x %4%5</source>
        <translation>Jugada %1   %2   %3 línea x %4%5</translation>
    </message>
    <message>
        <source>Game %1   %2   %3 lines x %4%5</source>
        <translation>Jugada %1   %2   %3 líneas x %4%5</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>   FREE GAME (wins x3)</source>
        <translation>   TIRADA GRATIS (premios x3)</translation>
    </message>
    <message>
        <source>   stake %1</source>
        <translation>   apuesta %1</translation>
    </message>
    <message>
        <source>Line %1 wins</source>
        <translation>La línea %1 gana</translation>
    </message>
    <message>
        <source>No winning line</source>
        <translation>Ninguna línea ganadora</translation>
    </message>
    <message>
        <source>Scatter pay (in each line)</source>
        <translation>Premio scatter (en cada línea)</translation>
    </message>
    <message>
        <source>Free games awarded</source>
        <translation>Tiradas gratis ganadas</translation>
    </message>
    <message>
        <source>Total win</source>
        <translation>Premio total</translation>
    </message>
    <message>
        <source>Double-up of %1: handed back %2</source>
        <translation>Doblar %1: devolvió %2</translation>
    </message>
    <message>
        <source>right</source>
        <translation>acierto</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>fallo</translation>
    </message>
    <message>
        <source>No double-up</source>
        <translation>Sin doblar</translation>
    </message>
    <message>
        <source>Credits (with the win to collect)</source>
        <translation>Créditos (con el premio por cobrar)</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retorno</translation>
    </message>
    <message>
        <source>%1: before %2, after %3</source>
        <translation>%1: antes %2, después %3</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Spades</source>
        <translation>Picas</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Tréboles</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Corazones</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Diamantes</translation>
    </message>
</context>
<context>
    <name>ScoreCard</name>
    <message>
        <source>Pay Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Pay Table</source>
        <translation>Premios</translation>
    </message>
    <message>
        <source>PAY LINES</source>
        <translation>LÍNEAS DE PAGO</translation>
    </message>
    <message>
        <source>A line pays for symbols in a row from the leftmost reel. The lines played are the first 1, 3, 5, 7 or 9.</source>
        <translation>Una línea paga símbolos seguidos desde el rodillo de la izquierda. Se juegan las primeras 1, 3, 5, 7 o 9 líneas.</translation>
    </message>
    <message>
        <source>Line pays, times the bet per line</source>
        <translation>Premios por línea, por la apuesta por línea</translation>
    </message>
    <message>
        <source>The pay lines and the keys: “Pay Lines” or P</source>
        <translation>Líneas de pago y teclas: «Líneas» o P</translation>
    </message>
    <message>
        <source>SCATTER: ANYWHERE IN VIEW</source>
        <translation>SCATTER: EN CUALQUIER POSICIÓN</translation>
    </message>
    <message>
        <source>times the total bet</source>
        <translation>por la apuesta total</translation>
    </message>
    <message>
        <source>any %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>RULES</source>
        <translation>REGLAS</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>every game</source>
        <translation>cada jugada</translation>
    </message>
    <message>
        <source>1 in a million</source>
        <translation>1 entre un millón</translation>
    </message>
    <message>
        <source>1 in 10 million</source>
        <translation>1 entre 10 millones</translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation>1 entre %1</translation>
    </message>
    <message>
        <source>under 1x</source>
        <translation>menos de 1x</translation>
    </message>
    <message>
        <source>500x and over</source>
        <translation>500x o más</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Lifetime</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Jugadas</translation>
    </message>
    <message>
        <source>Paid games</source>
        <translation>Jugadas pagadas</translation>
    </message>
    <message>
        <source>Return (won / played)</source>
        <translation>Retorno (ganado / jugado)</translation>
    </message>
    <message>
        <source>Return at 9 lines</source>
        <translation>Retorno con 9 líneas</translation>
    </message>
    <message>
        <source>95 % interval</source>
        <translation>Intervalo del 95 %</translation>
    </message>
    <message>
        <source>Biggest win</source>
        <translation>Mayor premio</translation>
    </message>
    <message>
        <source>Longest run without a win</source>
        <translation>Mayor racha sin premio</translation>
    </message>
    <message>
        <source>Exact return</source>
        <translation>Retorno exacto</translation>
    </message>
    <message>
        <source>Wins before any double-up, free games included. The interval is for paid games at 9 lines with their free games: the exact return lies inside it in 95 sessions of 100.</source>
        <translation>Premios antes de doblar, tiradas gratis incluidas. El intervalo es para jugadas pagadas con 9 líneas y sus tiradas gratis: el retorno exacto cae dentro en 95 de cada 100 sesiones.</translation>
    </message>
    <message>
        <source>The lifetime figures cannot be read, and are kept as they are: </source>
        <translation>Las cifras totales no se pueden leer y se conservan como están: </translation>
    </message>
    <message>
        <source>Paid games by their win in multiples of their total bet (free games are not in the bands). A white mark shows the game&apos;s exact share for the lines they were played at.</source>
        <translation>Jugadas pagadas según su premio en múltiplos de su apuesta total (las tiradas gratis no cuentan). Una marca blanca muestra la proporción exacta del juego para las líneas jugadas.</translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games: no game yet, %1 credits.</source>
        <translation>Créditos a lo largo de esta sesión: ninguna jugada aún, %1 créditos.</translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games: %1 at the start, %2 after %3 games; lowest %4, highest %5.</source>
        <translation>Créditos a lo largo de esta sesión: %1 al inicio, %2 tras %3 jugadas; mínimo %4, máximo %5.</translation>
    </message>
    <message>
        <source>%1: session %2 (exact %3), lifetime %4 (exact %5)</source>
        <translation>%1: sesión %2 (exacto %3), total %4 (exacto %5)</translation>
    </message>
    <message>
        <source>Paid games by band of the total bet. </source>
        <translation>Jugadas pagadas por tramo de la apuesta total. </translation>
    </message>
    <message>
        <source>Credits over this session&apos;s games</source>
        <translation>Créditos a lo largo de esta sesión</translation>
    </message>
    <message>
        <source>games</source>
        <translation>jugadas</translation>
    </message>
    <message>
        <source>No game yet this session</source>
        <translation>Ninguna jugada aún en esta sesión</translation>
    </message>
    <message>
        <source>Wins by band</source>
        <translation>Premios por tramo</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>Esta sesión</translation>
    </message>
    <message>
        <source>Exact share</source>
        <translation>Proporción exacta</translation>
    </message>
</context>
<context>
    <name>WinShow</name>
    <message>
        <source>Scatter pays %1</source>
        <translation>Scatter paga %1</translation>
    </message>
    <message>
        <source>Line %1 pays %2</source>
        <translation>Línea %1 paga %2</translation>
    </message>
    <message>
        <source>HUGE WIN</source>
        <translation>PREMIO ENORME</translation>
    </message>
    <message>
        <source>BIG WIN</source>
        <translation>GRAN PREMIO</translation>
    </message>
    <message>
        <source>CREDITS</source>
        <translation>CRÉDITOS</translation>
    </message>
    <message>
        <source>%1 FREE GAMES</source>
        <translation>%1 TIRADAS GRATIS</translation>
    </message>
    <message>
        <source>Every win pays triple</source>
        <translation>Cada premio se paga triple</translation>
    </message>
    <message>
        <source>FREE GAMES OVER</source>
        <translation>FIN DE TIRADAS GRATIS</translation>
    </message>
    <message>
        <source>Total won: %1</source>
        <translation>Total ganado: %1</translation>
    </message>
    <message>
        <source>Press Menu to add credits</source>
        <translation>Pulse Menú para añadir créditos</translation>
    </message>
</context>
</TS>
