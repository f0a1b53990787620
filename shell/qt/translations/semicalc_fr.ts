<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessibility</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>Command_line</name>
    <message>
        <source>show this help and exit</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>afficher la version et quitter</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [FILE]
Open the calculator&apos;s window: statements ended by &apos;;&apos;, evaluated at once
over doubles, beside a table of the variables they assign.

FILE is a statement file to open; one that does not exist yet is created
when it is saved.
</source>
        <translation>Usage&#xa0;: %1 [OPTION]... [FICHIER]
Ouvre la fenêtre de la calculatrice&#xa0;: des instructions terminées par &apos;;&apos;,
évaluées d&apos;un coup en nombres à virgule flottante double précision, à côté
d&apos;une table des variables qu&apos;elles affectent.

FICHIER est un fichier d&apos;instructions à ouvrir&#xa0;; s&apos;il n&apos;existe pas encore, il
est créé à l&apos;enregistrement.
</translation>
    </message>
    <message>
        <source>Qt&apos;s own options (-platform, -style, -display and the others) are passed on
to Qt.  Without a display, &apos;xvfb-run -a semicalc&apos; opens the window on a
virtual X server; semicalc-cli evaluates statements in a terminal.
</source>
        <translation>Les options propres à Qt (-platform, -style, -display et les autres) sont
transmises à Qt.  Sans écran, &apos;xvfb-run -a semicalc&apos; ouvre la fenêtre sur un
serveur X virtuel&#xa0;; semicalc-cli évalue les instructions dans un terminal.
</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>the statement ends at &apos;^&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;^&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>There is no power operator; the statement ends at &apos;^&apos; and what follows is a statement of its own. Multiply instead: write x * x * x for x to the power 3.</source>
        <translation>Il n’y a pas d’opérateur de puissance&#xa0;; l’instruction se termine à «&#xa0;^&#xa0;» et la suite est une instruction à part entière. Multipliez plutôt&#xa0;: écrivez x * x * x pour x puissance 3.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;,&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;,&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>A number takes a full stop, not a comma: write 1.5 for one and a half. Statements are separated by &apos;;&apos;.</source>
        <translation>Un nombre s’écrit avec un point, pas avec une virgule&#xa0;: écrivez 1.5 pour un et demi. Les instructions sont séparées par «&#xa0;;&#xa0;».</translation>
    </message>
    <message>
        <source>the statement ends at &apos;%&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;%&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>There is no percent or remainder operator: write 50 / 100 for 50 %.</source>
        <translation>Il n’y a pas d’opérateur de pourcentage ni de reste&#xa0;: écrivez 50 / 100 pour 50 %.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;!&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;!&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>There is no factorial: write 3 * 2 * 1 for 3!.</source>
        <translation>Il n’y a pas de factorielle&#xa0;: écrivez 3 * 2 * 1 pour 3!.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;&amp;&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;&amp;&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>There are no logical or bitwise operators; the statement ends at &apos;&amp;&apos;. End each statement with &apos;;&apos;.</source>
        <translation>Il n’y a pas d’opérateurs logiques ni bit à bit&#xa0;; l’instruction se termine à «&#xa0;&amp;&#xa0;». Terminez chaque instruction par «&#xa0;;&#xa0;».</translation>
    </message>
    <message>
        <source>the statement ends at &apos;:&apos;; what follows is another statement</source>
        <translation>l’instruction se termine à «&#xa0;:&#xa0;»&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>Statements end with &apos;;&apos;, not &apos;:&apos;: write a = 1; b = 2;.</source>
        <translation>Les instructions se terminent par «&#xa0;;&#xa0;», pas par «&#xa0;:&#xa0;»&#xa0;: écrivez a = 1; b = 2;.</translation>
    </message>
    <message>
        <source>the statement ends at a &apos;)&apos; that closes nothing</source>
        <translation>l’instruction se termine à une «&#xa0;)&#xa0;» qui ne ferme rien</translation>
    </message>
    <message>
        <source>This &apos;)&apos; has no &apos;(&apos; before it in the statement: the statement ends here and what follows is another statement. Take it out or add its &apos;(&apos;.</source>
        <translation>Cette «&#xa0;)&#xa0;» n’est précédée d’aucune «&#xa0;(&#xa0;» dans l’instruction&#xa0;: l’instruction se termine ici et la suite est une autre instruction. Supprimez-la ou ajoutez la «&#xa0;(&#xa0;» correspondante.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;(&apos;; there is no multiplication without &apos;*&apos;</source>
        <translation>l’instruction se termine à «&#xa0;(&#xa0;»&#xa0;; il n’y a pas de multiplication sans «&#xa0;*&#xa0;»</translation>
    </message>
    <message>
        <source>A number or a bracket before &apos;(&apos; does not multiply: the statement ends at &apos;(&apos; and the bracket is another statement. Write 2 * (3).</source>
        <translation>Un nombre ou une parenthèse devant «&#xa0;(&#xa0;» ne multiplie pas&#xa0;: l’instruction se termine à «&#xa0;(&#xa0;» et la parenthèse est une autre instruction. Écrivez 2 * (3).</translation>
    </message>
    <message>
        <source>the statement ends at &apos;.&apos;; a number begins with a digit</source>
        <translation>l’instruction se termine à «&#xa0;.&#xa0;»&#xa0;; un nombre commence par un chiffre</translation>
    </message>
    <message>
        <source>A number begins with a digit: the statement ends at &apos;.&apos; and the digits after it are another statement. Write 0.5 for .5.</source>
        <translation>Un nombre commence par un chiffre&#xa0;: l’instruction se termine à «&#xa0;.&#xa0;» et les chiffres qui suivent sont une autre instruction. Écrivez 0.5 au lieu de .5.</translation>
    </message>
    <message>
        <source>&apos;#&apos; begins no comment; the statement ends at it</source>
        <translation>«&#xa0;#&#xa0;» n’ouvre pas de commentaire&#xa0;; l’instruction s’y termine</translation>
    </message>
    <message>
        <source>There are no comments: &apos;#&apos; ends a statement, and the words after it are read as names, joined with the next line&apos;s name when no &apos;;&apos; is between them. Leave labels out of the text.</source>
        <translation>Il n’y a pas de commentaires&#xa0;: «&#xa0;#&#xa0;» termine une instruction, et les mots qui suivent sont lus comme des noms, accolés au nom de la ligne suivante si aucun «&#xa0;;&#xa0;» ne les sépare. Ne mettez pas d’étiquettes dans le texte.</translation>
    </message>
    <message>
        <source>the statement ends at a comparison, which there is none of</source>
        <translation>l’instruction se termine à une comparaison&#xa0;; le langage n’en a pas</translation>
    </message>
    <message>
        <source>There are no comparisons: the statement ends at the operator and what follows is another statement. To assign, write a = 1;.</source>
        <translation>Il n’y a pas de comparaisons&#xa0;: l’instruction se termine à l’opérateur et la suite est une autre instruction. Pour une affectation, écrivez a = 1;.</translation>
    </message>
    <message>
        <source>&apos;=&apos; with no variable before it ends the statement</source>
        <translation>«&#xa0;=&#xa0;» sans variable devant termine l’instruction</translation>
    </message>
    <message>
        <source>&apos;=&apos; assigns only to a name standing right before it: here the statement ends at &apos;=&apos; and what follows is another statement. Write x = 3;.</source>
        <translation>«&#xa0;=&#xa0;» n’affecte une valeur qu’à un nom placé juste devant lui&#xa0;: ici, l’instruction se termine à «&#xa0;=&#xa0;» et la suite est une autre instruction. Écrivez x = 3;.</translation>
    </message>
    <message>
        <source>the statement ends at this character; what follows is another statement</source>
        <translation>l’instruction se termine à ce caractère&#xa0;; la suite est une autre instruction</translation>
    </message>
    <message>
        <source>This character is no operator of the language: the statement ends at it and what follows is another statement. Brackets are &apos;(&apos; and &apos;)&apos;; statements end with &apos;;&apos;.</source>
        <translation>Ce caractère n’est pas un opérateur du langage&#xa0;: l’instruction s’y termine et la suite est une autre instruction. Les parenthèses sont «&#xa0;(&#xa0;» et «&#xa0;)&#xa0;»&#xa0;; les instructions se terminent par «&#xa0;;&#xa0;».</translation>
    </message>
    <message>
        <source>&apos;**&apos; multiplies; there is no power operator</source>
        <translation>«&#xa0;**&#xa0;» multiplie&#xa0;; il n’y a pas d’opérateur de puissance</translation>
    </message>
    <message>
        <source>There is no power operator: &apos;**&apos; acts as &apos;*&apos;, so 2 ** 3 is 6. Write 2 * 2 * 2 for 2 to the power 3.</source>
        <translation>Il n’y a pas d’opérateur de puissance&#xa0;: «&#xa0;**&#xa0;» agit comme «&#xa0;*&#xa0;», donc 2 ** 3 vaut 6. Écrivez 2 * 2 * 2 pour 2 puissance 3.</translation>
    </message>
    <message>
        <source>only the first character of this operator counts</source>
        <translation>seul le premier caractère de cet opérateur compte</translation>
    </message>
    <message>
        <source>An operator of two characters acts as its first one: 8 // 2 is 8 / 2, 5 -&gt; 2 is 5 - 2. Write the one operator meant.</source>
        <translation>Un opérateur de deux caractères agit comme son premier caractère&#xa0;: 8 // 2 vaut 8 / 2, 5 -&gt; 2 vaut 5 - 2. Écrivez uniquement l’opérateur voulu.</translation>
    </message>
    <message>
        <source>nothing is assigned: no variable stands before the operator</source>
        <translation>rien n’est affecté&#xa0;: aucune variable ne précède l’opérateur</translation>
    </message>
    <message>
        <source>&apos;+=&apos;, &apos;-=&apos;, &apos;*=&apos; and &apos;/=&apos; assign only to a name standing right before them; elsewhere they act as &apos;+&apos;, &apos;-&apos;, &apos;*&apos; or &apos;/&apos;. Write a *= 2; for (a) *= 2;.</source>
        <translation>«&#xa0;+=&#xa0;», «&#xa0;-=&#xa0;», «&#xa0;*=&#xa0;» et «&#xa0;/=&#xa0;» n’affectent une valeur qu’à un nom placé juste devant eux&#xa0;; ailleurs, ils agissent comme «&#xa0;+&#xa0;», «&#xa0;-&#xa0;», «&#xa0;*&#xa0;» ou «&#xa0;/&#xa0;». Écrivez a *= 2; au lieu de (a) *= 2;.</translation>
    </message>
    <message>
        <source>an operator stands where a number or name belongs; it counts as 0</source>
        <translation>un opérateur se trouve là où il faut un nombre ou un nom&#xa0;; il compte pour 0</translation>
    </message>
    <message>
        <source>Where a number or a name belongs, an operator counts as 0 and then acts on what follows it: 2 +* 3 is 2 + 0 * 3. Write one operator between two operands; a &apos;+&apos; before an operand is taken only at the start of an expression.</source>
        <translation>Là où il faut un nombre ou un nom, un opérateur compte pour 0 puis agit sur ce qui le suit&#xa0;: 2 +* 3 vaut 2 + 0 * 3. Écrivez un seul opérateur entre deux opérandes&#xa0;; un «&#xa0;+&#xa0;» devant un opérande n’est admis qu’au début d’une expression.</translation>
    </message>
    <message>
        <source>the number ends at its second full stop; the rest is dropped</source>
        <translation>le nombre se termine à son deuxième point&#xa0;; le reste est écarté</translation>
    </message>
    <message>
        <source>A number has at most one full stop: from the second one on, its digits are dropped, so 1.2.3 is 1.2. Write 1.2 or 1.23.</source>
        <translation>Un nombre a au plus un point&#xa0;: à partir du deuxième, ses chiffres sont écartés, donc 1.2.3 vaut 1.2. Écrivez 1.2 ou 1.23.</translation>
    </message>
    <message>
        <source>the letter right after the number is dropped</source>
        <translation>la lettre juste après le nombre est écartée</translation>
    </message>
    <message>
        <source>A letter or &apos;_&apos; straight after a number is dropped: 2x is 2. Write 2 * x for twice x; there is no exponent notation, write 1.5 * 1000 for 1.5e3.</source>
        <translation>Une lettre ou un «&#xa0;_&#xa0;» juste après un nombre est écarté&#xa0;: 2x vaut 2. Écrivez 2 * x pour le double de x&#xa0;; il n’y a pas de notation exponentielle, écrivez 1.5 * 1000 au lieu de 1.5e3.</translation>
    </message>
    <message>
        <source>the line before has no &apos;;&apos;: this letter is dropped</source>
        <translation>la ligne précédente n’a pas de «&#xa0;;&#xa0;»&#xa0;: cette lettre est écartée</translation>
    </message>
    <message>
        <source>A line break ends no statement: the statement before goes on here, and a letter right after its number is dropped, so c is never assigned. End the line before with &apos;;&apos;.</source>
        <translation>Un saut de ligne ne termine pas une instruction&#xa0;: l’instruction précédente continue ici, et une lettre juste après son nombre est écartée, si bien que c ne reçoit jamais de valeur. Terminez la ligne précédente par «&#xa0;;&#xa0;».</translation>
    </message>
    <message>
        <source>the number goes on past the line break</source>
        <translation>le nombre se poursuit au-delà du saut de ligne</translation>
    </message>
    <message>
        <source>A line break ends no number: the digits on both sides of it make one number, here 12. End the line with &apos;;&apos;.</source>
        <translation>Un saut de ligne ne termine pas un nombre&#xa0;: les chiffres de part et d’autre forment un seul nombre, ici 12. Terminez la ligne par «&#xa0;;&#xa0;».</translation>
    </message>
    <message>
        <source>the name goes on past the line break</source>
        <translation>le nom se poursuit au-delà du saut de ligne</translation>
    </message>
    <message>
        <source>A line break ends no name: the words on both sides of it make one name, here totalprice. End the line with &apos;;&apos; or leave the label out.</source>
        <translation>Un saut de ligne ne termine pas un nom&#xa0;: les mots de part et d’autre forment un seul nom, ici totalprice. Terminez la ligne par «&#xa0;;&#xa0;» ou supprimez l’étiquette.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Statements end with &quot;;&quot;; each one&apos;s value is written to the console.

Numbers: decimal digits with an optional fraction, such as 2, 0.5, 1.25 (no exponent; write 1e6 as 1000000).
Names: letters, digits and &quot;_&quot;, not starting with a digit.
Assignment: a = 2; and a += 1; a -= 1; a *= 2; a /= 2;
Arithmetic: + - * / and parentheses; unary minus binds tightest; * and / before + and -, left to right.
Calls: a built-in&apos;s name, then one argument in parentheses.

The %1 built-ins: %2</source>
        <translation>Les instructions se terminent par &quot;;&quot;&#xa0;; la valeur de chacune est écrite dans la console.

Nombres&#xa0;: chiffres décimaux avec une partie fractionnaire facultative après un point, comme 2, 0.5, 1.25 (sans exposant&#xa0;; écrivez 1e6 sous la forme 1000000).
Noms&#xa0;: lettres, chiffres et &quot;_&quot;, sans chiffre au début.
Affectation&#xa0;: a = 2; ainsi que a += 1; a -= 1; a *= 2; a /= 2;
Calcul&#xa0;: + - * / et parenthèses&#xa0;; le moins unaire est le plus prioritaire&#xa0;; * et / avant + et -, de gauche à droite.
Appels&#xa0;: le nom d&apos;une fonction intégrée, puis un argument entre parenthèses.

Les %1 fonctions intégrées&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Statements</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Statement files (*.%1)</source>
        <translation>Fichiers d’instructions (*.%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>Type statements such as a = 2; b = a * 3 + 1; (the margin on the right shows each one&apos;s value as you type), then press %1</source>
        <translation>Tapez des instructions comme a = 2; b = a * 3 + 1; (la marge de droite affiche la valeur de chacune pendant la saisie), puis appuyez sur %1</translation>
    </message>
    <message>
        <source>Every variable with its value; %1 copies the selected rows as statements</source>
        <translation>Chaque variable avec sa valeur&#xa0;; %1 copie les lignes sélectionnées sous forme d’instructions</translation>
    </message>
    <message>
        <source>The Statement Language</source>
        <translation>Le langage des instructions</translation>
    </message>
    <message>
        <source>No statement has a value yet</source>
        <translation>Aucune instruction n’a encore de valeur</translation>
    </message>
    <message>
        <source>No value for the statement at the cursor</source>
        <translation>Pas de valeur pour l’instruction sous le curseur</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>A statement calculator: expressions and assignments to named variables, each ended by &quot;;&quot;, evaluated at once over doubles.

The console pane shows what each evaluation writes to standard output and standard error; semicalc-cli does the same in a terminal.</source>
        <translation>Une calculatrice d’instructions&#xa0;: des expressions et des affectations à des variables nommées, chacune terminée par &quot;;&quot;, évaluées d’un coup en nombres à virgule flottante double précision.

La console montre ce que chaque évaluation écrit sur la sortie standard et sur la sortie d’erreur standard&#xa0;; semicalc-cli fait de même dans un terminal.</translation>
    </message>
    <message>
        <source>Line %1 has a carriage return that does not end a CR LF line; the statement view cannot keep it.</source>
        <translation>La ligne %1 contient un retour chariot qui ne termine pas une ligne CR LF&#xa0;; la vue des instructions ne peut pas le conserver.</translation>
    </message>
    <message>
        <source>The file mixes CR LF and LF line endings (line %1); the statement view keeps one kind per file.</source>
        <translation>Le fichier mélange des fins de ligne CR LF et LF (ligne %1)&#xa0;; la vue des instructions n’en garde qu’un type par fichier.</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>La ligne %1</translation>
    </message>
    <message>
        <source>It is larger than %1 GiB, the most the statement view opens.</source>
        <translation>Il dépasse %1 Gio, la taille maximale que la vue des instructions peut ouvrir.</translation>
    </message>
    <message>
        <source>It is %1, not a regular file.</source>
        <translation>C’est %1, pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un périphérique en mode caractère</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un périphérique en mode bloc</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 has the character U+%2, which the statement view cannot keep.</source>
        <translation>%1 contient le caractère U+%2, que la vue des instructions ne peut pas conserver.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text.</source>
        <translation>La ligne %1 n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>Divider between the statements and the variables</source>
        <translation>Séparateur entre les instructions et les variables</translation>
    </message>
    <message>
        <source>Divider between the statements and the console</source>
        <translation>Séparateur entre les instructions et la console</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Evaluated: no statement has a value</source>
        <translation>Évaluées&#xa0;: aucune instruction n’a de valeur</translation>
    </message>
    <message>
        <source>Evaluated: %1 statements, the last value %2</source>
        <translation>Évaluées&#xa0;: %1 instructions, dernière valeur %2</translation>
    </message>
    <message>
        <source>1 hint</source>
        <translation>1 conseil</translation>
    </message>
    <message>
        <source>%1 hints</source>
        <translation>%1 conseils</translation>
    </message>
    <message>
        <source>As of the last evaluation that finished — the one at Line %1 stopped at an error</source>
        <translation>État de la dernière évaluation terminée — celle de la ligne %1 s’est arrêtée sur une erreur</translation>
    </message>
</context>
<context>
    <name>Window_actions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Copy Valu&amp;e</source>
        <translation>Copier la &amp;valeur</translation>
    </message>
    <message>
        <source>Copy E&amp;xact Value</source>
        <translation>Copier la valeur e&amp;xacte</translation>
    </message>
    <message>
        <source>Copy &amp;Last Value</source>
        <translation>Copier la &amp;dernière valeur</translation>
    </message>
    <message>
        <source>C&amp;opy Last Exact Value</source>
        <translation>Copier la dernière valeur exac&amp;te</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Tout &amp;sélectionner</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>Rec&amp;hercher…</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Rechercher le su&amp;ivant</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Rechercher le &amp;précédent</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Reset Zoom</source>
        <translation>Réinitialiser le &amp;zoom</translation>
    </message>
    <message>
        <source>&amp;Live Results</source>
        <translation>Résultats en &amp;direct</translation>
    </message>
    <message>
        <source>&amp;Hints</source>
        <translation>&amp;Conseils</translation>
    </message>
    <message>
        <source>Ne&amp;xt Hint</source>
        <translation>Conseil &amp;suivant</translation>
    </message>
    <message>
        <source>Pre&amp;vious Hint</source>
        <translation>Conseil &amp;précédent</translation>
    </message>
    <message>
        <source>Ev&amp;aluate</source>
        <translation>É&amp;valuer</translation>
    </message>
    <message>
        <source>Clear &amp;Table</source>
        <translation>Vider la &amp;table</translation>
    </message>
    <message>
        <source>Clear Te&amp;xt</source>
        <translation>Vider le te&amp;xte</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langage des instructions</translation>
    </message>
    <message>
        <source>&amp;About semicalc</source>
        <translation>À &amp;propos de semicalc</translation>
    </message>
    <message>
        <source>&amp;Copy as Statements</source>
        <translation>&amp;Copier sous forme d’instructions</translation>
    </message>
    <message>
        <source>Copy as &amp;Table</source>
        <translation>Copier sous forme de &amp;tableau</translation>
    </message>
    <message>
        <source>Copy &amp;Name</source>
        <translation>Copier le &amp;nom</translation>
    </message>
    <message>
        <source>Copy &amp;Value</source>
        <translation>Copier la &amp;valeur</translation>
    </message>
    <message>
        <source>&amp;Insert Name into Statements</source>
        <translation>&amp;Insérer le nom dans les instructions</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Calculator</source>
        <translation>&amp;Calculatrice</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Tab, Return</source>
        <translation>Tab, Entrée</translation>
    </message>
    <message>
        <source>Accept a completion</source>
        <translation>Accepter une complétion</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Move to the next view (outside a completion)</source>
        <translation>Passer à la vue suivante (hors d’une complétion)</translation>
    </message>
    <message>
        <source> (in the %1)</source>
        <translation> (dans la vue «&#xa0;%1&#xa0;»)</translation>
    </message>
    <message>
        <source>Clea&amp;r Console</source>
        <translation>&amp;Vider la console</translation>
    </message>
</context>
<context>
    <name>Window_language</name>
    <message>
        <source>en</source>
        <comment>The language code of this translation</comment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Console_pane</name>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>What each evaluation writes to the console appears here.</source>
        <translation>Ce que chaque évaluation écrit dans la console s’affiche ici.</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::File_actions</name>
    <message>
        <source>Save Statements</source>
        <translation>Enregistrer les instructions</translation>
    </message>
    <message>
        <source>Open Statements</source>
        <translation>Ouvrir des instructions</translation>
    </message>
    <message>
        <source>The file “%1” could not be saved.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The statements in “%1” have unsaved changes.</source>
        <translation>Les instructions de «&#xa0;%1&#xa0;» comportent des modifications non enregistrées.</translation>
    </message>
    <message>
        <source>Do you want to save them?</source>
        <translation>Voulez-vous les enregistrer&#xa0;?</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>“%1” was deleted or moved away; Save writes it again.</source>
        <translation>«&#xa0;%1&#xa0;» a été supprimé ou déplacé&#xa0;; Enregistrer l’écrit à nouveau.</translation>
    </message>
    <message>
        <source>“%1” changed on disk and cannot be read again: %2</source>
        <translation>«&#xa0;%1&#xa0;» a changé sur le disque et ne peut pas être relu&#xa0;: %2</translation>
    </message>
    <message>
        <source>“%1” changed on disk and was read again; Undo brings back the text before.</source>
        <translation>«&#xa0;%1&#xa0;» a changé sur le disque et a été relu&#xa0;; Annuler ramène le texte précédent.</translation>
    </message>
    <message>
        <source>“%1” changed on disk.</source>
        <translation>«&#xa0;%1&#xa0;» a changé sur le disque.</translation>
    </message>
    <message>
        <source>Reload it, setting your changes aside (Undo brings them back), or keep your text? Save then asks before it overwrites the file.</source>
        <translation>Le recharger en mettant vos modifications de côté (Annuler les ramène) ou garder votre texte&#xa0;? Enregistrer demandera alors avant d’écraser le fichier.</translation>
    </message>
    <message>
        <source>“%1” changed on disk since it was read.</source>
        <translation>«&#xa0;%1&#xa0;» a changé sur le disque depuis sa lecture.</translation>
    </message>
    <message>
        <source>Overwrite it with your text?</source>
        <translation>L’écraser avec votre texte&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>&amp;Keep Mine</source>
        <translation>&amp;Garder le mien</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>É&amp;craser</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Find_bar</name>
    <message>
        <source>Text to find</source>
        <translation>Texte à rechercher</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 occurrence</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 occurrences</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Effacer le texte à rechercher</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>Rec&amp;hercher&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Fe&amp;rmer</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Live_preview</name>
    <message>
        <source>Too long to preview in time: Evaluate shows its values</source>
        <translation>Trop long pour un aperçu à temps&#xa0;: Évaluer affiche ses valeurs</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Results_margin</name>
    <message>
        <source>unfinished</source>
        <translation>inachevée</translation>
    </message>
    <message>
        <source>Exactly %1</source>
        <translation>Exactement %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Unfinished: the text ends before a “;” ends this statement, and the console says “end of evalulation.”</source>
        <translation>Inachevée&#xa0;: le texte se termine avant qu’un «&#xa0;;&#xa0;» ne termine cette instruction, et la console indique “end of evalulation.”</translation>
    </message>
    <message>
        <source>Statement: %1</source>
        <translation>Instruction&#xa0;: %1</translation>
    </message>
    <message>
        <source>print would show: %1</source>
        <translation>print afficherait&#xa0;: %1</translation>
    </message>
    <message>
        <source>A preview: nothing has changed. Evaluate to apply it.</source>
        <translation>Un aperçu&#xa0;: rien n’a changé. Évaluer l’applique.</translation>
    </message>
    <message>
        <source>Stale: the statement has changed since.</source>
        <translation>Périmé&#xa0;: l’instruction a changé depuis.</translation>
    </message>
    <message>
        <source>preview %1</source>
        <translation>aperçu %1</translation>
    </message>
    <message>
        <source>%1 (changed since)</source>
        <translation>%1 (modifiée depuis)</translation>
    </message>
    <message>
        <source>Hint: %1. %2</source>
        <translation>Conseil&#xa0;: %1. %2</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>conseil&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_completer</name>
    <message>
        <source>Completions</source>
        <translation>Complétions</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_editor</name>
    <message>
        <source>It</source>
        <translation>Il</translation>
    </message>
    <message>
        <source>The text was not inserted.</source>
        <translation>Le texte n’a pas été inséré.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Numéros de ligne</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_highlighter</name>
    <message>
        <source>Skipped: the scanner knows no token that begins with this character (outside ASCII, each of its bytes is skipped).</source>
        <translation>Ignoré&#xa0;: l’analyseur ne connaît aucun jeton qui commence par ce caractère (hors ASCII, chacun de ses octets est ignoré).</translation>
    </message>
    <message>
        <source>Dropped: a letter or underscore right after a number is ignored. Put a space or an operator between them.</source>
        <translation>Écarté&#xa0;: une lettre ou un trait de soulignement juste après un nombre est ignoré. Mettez une espace ou un opérateur entre les deux.</translation>
    </message>
    <message>
        <source>Dropped: a number ends at its second full stop; the stop and the digits after it are ignored.</source>
        <translation>Écarté&#xa0;: un nombre se termine à son deuxième point&#xa0;; ce point et les chiffres qui le suivent sont ignorés.</translation>
    </message>
    <message>
        <source>A NUL byte: evaluation stops here; the text after it is not read.</source>
        <translation>Un octet NUL&#xa0;: l’évaluation s’arrête ici&#xa0;; le texte qui suit n’est pas lu.</translation>
    </message>
    <message>
        <source>No built-in function of this name.</source>
        <translation>Aucune fonction intégrée de ce nom.</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Table_actions</name>
    <message>
        <source>%1 rows: sum %2, mean %3, min %4, max %5</source>
        <translation>%1 lignes&#xa0;: somme %2, moyenne %3, min. %4, max. %5</translation>
    </message>
</context>
</TS>
