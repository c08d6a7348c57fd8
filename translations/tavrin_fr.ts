<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Export</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not run %1: %2</source>
        <translation>Impossible de lancer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation>%1 s’est arrêté avec le code de sortie %2.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>not valid compile settings (%1 at offset %2)</source>
        <translation>réglages de compilation non valides (%1 à la position %2)</translation>
    </message>
    <message>
        <source>not valid compile settings (not a JSON object)</source>
        <translation>réglages de compilation non valides (ce n’est pas un objet JSON)</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: the converter wrote no file</source>
        <translation>Impossible d’écrire %1&#xa0;: le convertisseur n’a produit aucun fichier</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);; Any files (*)</source>
        <translation>Fichiers PDF (*.pdf);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Needs LaTeX to be installed.</source>
        <translation>Nécessite une installation de LaTeX.</translation>
    </message>
    <message>
        <source>a valid LaTeX installation. Pandoc recommendations can be found on:</source>
        <translation>une installation de LaTeX en état de marche. Les recommandations de pandoc se trouvent ici&#xa0;:</translation>
    </message>
    <message>
        <source>. If you want Unicode support, you need XeLaTeX.</source>
        <translation>. Pour la prise en charge d’Unicode, il vous faut XeLaTeX.</translation>
    </message>
    <message>
        <source>A universal document converter. Can be used to convert markdown to a wide range of other</source>
        <translation>Un convertisseur de documents universel. Il sait convertir le Markdown vers une foule d’autres</translation>
    </message>
    <message>
        <source>formats.</source>
        <translation>formats.</translation>
    </message>
    <message>
        <source>Website: </source>
        <translation>Site web&#xa0;: </translation>
    </message>
    <message>
        <source>Install pandoc to benefit from a wide range of export formats (DocX, ePub, PDF, etc.)</source>
        <translation>Installez pandoc pour profiter de nombreux formats d’export (DocX, ePub, PDF, etc.)</translation>
    </message>
    <message>
        <source>Markdown files (*.md);; Any files (*)</source>
        <translation>Fichiers Markdown (*.md);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Export to markdown, using pandoc. Allows more formatting options</source>
        <translation>Export en Markdown avec pandoc. Offre plus d’options de mise en forme</translation>
    </message>
    <message>
        <source>Tex files (*.tex);; Any files (*)</source>
        <translation>Fichiers TeX (*.tex);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>LaTeX is a word processor and document markup language used to create</source>
        <translation>LaTeX est un système de composition et un langage de balisage qui sert à créer</translation>
    </message>
    <message>
        <source>beautiful documents.</source>
        <translation>de beaux documents.</translation>
    </message>
    <message>
        <source>HTML files (*.html);; Any files (*)</source>
        <translation>Fichiers HTML (*.html);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>A little known format modestly used. You know, web sites for example.</source>
        <translation>Un format peu connu et modestement utilisé. Les sites web, par exemple.</translation>
    </message>
    <message>
        <source>ePub files (*.epub);; Any files (*)</source>
        <translation>Fichiers ePub (*.epub);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Books that don&apos;t kill trees.</source>
        <translation>Des livres qui épargnent les arbres.</translation>
    </message>
    <message>
        <source>OpenDocument files (*.odt);; Any files (*)</source>
        <translation>Fichiers OpenDocument (*.odt);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>OpenDocument format. Used by LibreOffice for example.</source>
        <translation>Format OpenDocument, celui de LibreOffice par exemple.</translation>
    </message>
    <message>
        <source>DocX files (*.docx);; Any files (*)</source>
        <translation>Fichiers DocX (*.docx);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Microsoft Office (.docx) document.</source>
        <translation>Document Microsoft Office (.docx).</translation>
    </message>
    <message>
        <source>reST files (*.rst);; Any files (*)</source>
        <translation>Fichiers reST (*.rst);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>reStructuredText is a lightweight markup language.</source>
        <translation>reStructuredText est un langage de balisage léger.</translation>
    </message>
    <message>
        <source>OPML files (*.opml);; Any files (*)</source>
        <translation>Fichiers OPML (*.opml);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The purpose of this format is to provide a way to exchange information</source>
        <translation>Ce format sert à échanger des informations</translation>
    </message>
    <message>
        <source>between outliners and Internet services that can be browsed or controlled</source>
        <translation>entre logiciels de plans et services Internet que l’on peut parcourir ou piloter</translation>
    </message>
    <message>
        <source>through an outliner.</source>
        <translation>depuis un logiciel de plans.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>ERROR on export</source>
        <translation>ERREUR pendant l’export</translation>
    </message>
    <message>
        <source>Return code</source>
        <translation>Code de retour</translation>
    </message>
    <message>
        <source>Command and parameters</source>
        <translation>Commande et paramètres</translation>
    </message>
    <message>
        <source>Stderr content</source>
        <translation>Contenu de la sortie d’erreur</translation>
    </message>
    <message>
        <source>Error: no command for pandoc</source>
        <translation>Erreur&#xa0;: aucune commande pour pandoc</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Standalone document (not just a fragment)</source>
        <translation>Document autonome (pas seulement un fragment)</translation>
    </message>
    <message>
        <source>Include a table of contents.</source>
        <translation>Inclure une table des matières.</translation>
    </message>
    <message>
        <source>Number of sections level to include in TOC: </source>
        <translation>Niveaux de sections à inclure dans la table des matières&#xa0;: </translation>
    </message>
    <message>
        <source>Typographically correct output</source>
        <translation>Sortie typographiquement correcte</translation>
    </message>
    <message>
        <source>Normalize the document (cleaner)</source>
        <translation>Normaliser le document (plus propre)</translation>
    </message>
    <message>
        <source>Specify the base level for headers: </source>
        <translation>Niveau de base des titres&#xa0;: </translation>
    </message>
    <message>
        <source>Disable YAML metadata block.
Use that if you get YAML related error.</source>
        <translation>Désactiver le bloc de métadonnées YAML.
À utiliser en cas d’erreur liée au YAML.</translation>
    </message>
    <message>
        <source>Use reference-style links instead of inline links</source>
        <translation>Liens par référence plutôt que liens en ligne</translation>
    </message>
    <message>
        <source>Use ATX-style headers</source>
        <translation>Titres de style ATX</translation>
    </message>
    <message>
        <source>Self-contained HTML files, with no dependencies</source>
        <translation>Fichiers HTML autonomes, sans dépendances</translation>
    </message>
    <message>
        <source>Use &lt;q&gt; tags for quotes in HTML</source>
        <translation>Balises &lt;q&gt; pour les citations en HTML</translation>
    </message>
    <message>
        <source>LaTeX engine used to produce the PDF.</source>
        <translation>Moteur LaTeX utilisé pour produire le PDF.</translation>
    </message>
    <message>
        <source>Convert to ePUB3</source>
        <translation>Convertir en ePub 3</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Format du papier&#xa0;:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Taille de police&#xa0;:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Classe&#xa0;:</translation>
    </message>
    <message>
        <source>Line spacing:</source>
        <translation>Interligne&#xa0;:</translation>
    </message>
    <message>
        <source>Basic HTML output, made from the Markdown compile by the &lt;a href=&apos;https://github.com/mity/md4c&apos;&gt;md4c&lt;/a&gt; library.</source>
        <translation>Sortie HTML simple, produite à partir de la compilation Markdown par la bibliothèque &lt;a href=&apos;https://github.com/mity/md4c&apos;&gt;md4c&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>the Markdown to HTML library &lt;b&gt;md4c&lt;/b&gt;</source>
        <translation>la bibliothèque de conversion Markdown vers HTML &lt;b&gt;md4c&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Just like plain text, excepts adds markdown titles.</source>
        <translation>Comme le texte brut, avec en plus les titres Markdown.</translation>
    </message>
    <message>
        <source>Presupposes that texts are formatted in markdown.</source>
        <translation>Suppose que les textes sont rédigés en Markdown.</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Simplest export to plain text. Allows you to use your own markup not understood</source>
        <translation>L’export le plus simple, en texte brut. Vous permet d’employer votre propre balisage, inconnu</translation>
    </message>
    <message>
        <source>Text files (*.txt);; Any files (*)</source>
        <translation>Fichiers texte (*.txt);; Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Error processing regular expression : 
{}</source>
        <translation>Erreur dans l’expression régulière&#xa0;: 
{}</translation>
    </message>
    <message>
        <source>Default exporter, provides basic formats used by other exporters.</source>
        <translation>Module d’export par défaut&#xa0;: fournit les formats de base dont se servent les autres modules d’export.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>%1
%2 s</source>
        <translation>%1
%2 s</translation>
    </message>
    <message>
        <source>Markdown source</source>
        <translation>Source Markdown</translation>
    </message>
    <message>
        <source>HTML Source</source>
        <translation>Source HTML</translation>
    </message>
    <message>
        <source>HTML Output</source>
        <translation>Rendu HTML</translation>
    </message>
    <message>
        <source>Converting with pandoc…</source>
        <translation>Conversion avec pandoc…</translation>
    </message>
    <message>
        <source>Choose output file...</source>
        <translation>Choisir le fichier de sortie…</translation>
    </message>
    <message>
        <source>%1 is the project itself or lies inside its folder. Choose another file.</source>
        <translation>%1 est le projet lui-même ou se trouve dans son dossier. Choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exporté vers %1</translation>
    </message>
    <message>
        <source>Preview with highlighter.</source>
        <translation>Aperçu avec coloration.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Table of Content</source>
        <translation>Table des matières</translation>
    </message>
    <message>
        <source>Custom settings for {}</source>
        <translation>Réglages personnalisés pour {}</translation>
    </message>
    <message>
        <source>The texts as a reader sees them: Markdown marks such as * and # are left out.</source>
        <translation>Les textes tels qu’un lecteur les voit&#xa0;: les marques Markdown comme * et # sont omises.</translation>
    </message>
    <message>
        <source>Markdown as plain text</source>
        <translation>Markdown en texte brut</translation>
    </message>
    <message>
        <source>by Narrix, for example</source>
        <translation>de Narrix, par exemple</translation>
    </message>
    <message>
        <source>Narrix (built in)</source>
        <translation>Narrix (intégré)</translation>
    </message>
    <message>
        <source>than the built-in exporter.</source>
        <translation>que le module d’export intégré.</translation>
    </message>
    <message>
        <source>Left out of the export, as they lie outside the project&apos;s folder: %1</source>
        <translation>Laissés hors de l’export, car hors du dossier du projet&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>pandoc was stopped: it ran for more than %n minutes.</source>
        <translation>
            <numerusform>pandoc a été arrêté&#xa0;: il a tourné plus de %n minute.</numerusform>
            <numerusform>pandoc a été arrêté&#xa0;: il a tourné plus de %n minutes.</numerusform>
        </translation>
    </message>
    <message>
        <source>pandoc was stopped: the document needs more than the 1 GB of memory a conversion may take. It is very large, or damaged.</source>
        <translation>pandoc a été arrêté&#xa0;: le document demande plus que le 1 Go de mémoire permis à une conversion. Il est très volumineux, ou endommagé.</translation>
    </message>
    <message>
        <source>about %1 words</source>
        <translation>environ %1 mots</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>par %1</translation>
    </message>
</context>
<context>
    <name>HTMLPandocImporter</name>
    <message>
        <source>HTML files (*.htm *.html)</source>
        <translation>Fichiers HTML (*.htm *.html)</translation>
    </message>
</context>
<context>
    <name>ImageTooltip</name>
    <message>
        <source>Only http, https and file addresses are shown.</source>
        <translation>Seules les adresses http, https et file sont affichées.</translation>
    </message>
    <message>
        <source>No image file at %1.</source>
        <translation>Aucun fichier image à l’emplacement %1.</translation>
    </message>
    <message>
        <source>The image is too large to be shown.</source>
        <translation>L’image est trop grande pour être affichée.</translation>
    </message>
    <message>
        <source>The image could not be read.</source>
        <translation>L’image n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>Remote images are not shown unless allowed in the settings (General): fetching one tells its server that the book is being read.</source>
        <translation>Les images distantes ne sont montrées que si les réglages le permettent (Général)&#xa0;: en charger une apprend à son serveur que le livre est en train d’être lu.</translation>
    </message>
</context>
<context>
    <name>LaTeXPandocImporter</name>
    <message>
        <source>LaTeX files (*.tex)</source>
        <translation>Fichiers LaTeX (*.tex)</translation>
    </message>
</context>
<context>
    <name>MDEditCompleter</name>
    <message>
        <source>Insert reference</source>
        <translation>Insérer une référence</translation>
    </message>
</context>
<context>
    <name>MDEditView</name>
    <message>
        <source>{} (CTRL+Click to open)</source>
        <translation>{} (Ctrl+clic pour ouvrir)</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Ouvrir le lien</translation>
    </message>
    <message>
        <source>This link leads neither to a web page nor to a file of the project:

%1

Open it all the same?</source>
        <translation>Ce lien ne mène ni à une page web ni à un fichier du projet&#xa0;:

%1

L’ouvrir quand même&#xa0;?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Not saved</source>
        <translation>Non enregistré</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personnages</translation>
    </message>
    <message>
        <source>Plots</source>
        <translation>Intrigues</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Univers</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Rédaction</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Récents</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Sa&amp;ve as...</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Close project</source>
        <translation>&amp;Fermer le projet</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importer…</translation>
    </message>
    <message>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <source>Co&amp;mpile</source>
        <translation>Co&amp;mpiler</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>For&amp;mat</translation>
    </message>
    <message>
        <source>&amp;Labels...</source>
        <translation>Éti&amp;quettes…</translation>
    </message>
    <message>
        <source>&amp;Status...</source>
        <translation>S&amp;tatuts…</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Dup&amp;liquer</translation>
    </message>
    <message>
        <source>&amp;Organize</source>
        <translation>O&amp;rganiser</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Up</source>
        <translation>Ctrl+Shift+Up</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Down</source>
        <translation>Ctrl+Shift+Down</translation>
    </message>
    <message>
        <source>M&amp;erge</source>
        <translation>&amp;Fusionner</translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <source>&amp;Split…</source>
        <translation>&amp;Scinder…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation>Ctrl+Shift+K</translation>
    </message>
    <message>
        <source>Sp&amp;lit at cursor</source>
        <translation>Scinder au &amp;curseur</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <source>&amp;Simple</source>
        <translation>&amp;Simple</translation>
    </message>
    <message>
        <source>&amp;Fiction</source>
        <translation>&amp;Fiction</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>O&amp;utils</translation>
    </message>
    <message>
        <source>&amp;Spellcheck</source>
        <translation>&amp;Correction orthographique</translation>
    </message>
    <message>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <source>&amp;Frequency Analyzer</source>
        <translation>Analyse des &amp;fréquences</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Dictionnaire</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>&amp;Show help texts</source>
        <translation>&amp;Afficher les textes d’aide</translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation>Ctrl+Shift+B</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Header</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>&amp;Level 1 (setext)</source>
        <translation>&amp;Niveau 1 (setext)</translation>
    </message>
    <message>
        <source>Ctrl+Alt+1</source>
        <translation>Ctrl+Alt+1</translation>
    </message>
    <message>
        <source>Level &amp;2</source>
        <translation>Niveau &amp;2</translation>
    </message>
    <message>
        <source>Ctrl+Alt+2</source>
        <translation>Ctrl+Alt+2</translation>
    </message>
    <message>
        <source>Level &amp;1 (atx)</source>
        <translation>Niveau &amp;1 (atx)</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>L&amp;evel 2</source>
        <translation>N&amp;iveau 2</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>Level &amp;3</source>
        <translation>Niveau &amp;3</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Ctrl+3</translation>
    </message>
    <message>
        <source>Level &amp;4</source>
        <translation>Niveau &amp;4</translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation>Ctrl+4</translation>
    </message>
    <message>
        <source>Level &amp;5</source>
        <translation>Niveau &amp;5</translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation>Ctrl+5</translation>
    </message>
    <message>
        <source>Level &amp;6</source>
        <translation>Niveau &amp;6</translation>
    </message>
    <message>
        <source>Ctrl+6</source>
        <translation>Ctrl+6</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Gras</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Italique</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Strike</source>
        <translation>&amp;Barré</translation>
    </message>
    <message>
        <source>&amp;Verbatim</source>
        <translation>&amp;Verbatim</translation>
    </message>
    <message>
        <source>Su&amp;perscript</source>
        <translation>&amp;Exposant</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Subsc&amp;ript</source>
        <translation>In&amp;dice</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>&amp;Comment line(s)</source>
        <translation>&amp;Commenter les lignes</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>&amp;Unordered list</source>
        <translation>Liste à &amp;puces</translation>
    </message>
    <message>
        <source>&amp;Ordered list</source>
        <translation>Liste &amp;numérotée</translation>
    </message>
    <message>
        <source>B&amp;lockquote</source>
        <translation>Cit&amp;ation</translation>
    </message>
    <message>
        <source>Co&amp;mment block</source>
        <translation>Bloc de co&amp;mmentaire</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Clear &amp;formats</source>
        <translation>&amp;Effacer la mise en forme</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Arbre</translation>
    </message>
    <message>
        <source>Icon color</source>
        <translation>Couleur de l’icône</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Index cards</source>
        <translation>Fiches</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Coin</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Rien</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>Compilation</translation>
    </message>
    <message>
        <source>Install %1%2 to use spellcheck</source>
        <translation>Installez %1%2 pour la correction orthographique</translation>
    </message>
    <message>
        <source>%1 has no installed dictionaries</source>
        <translation>%1 n’a aucun dictionnaire installé</translation>
    </message>
    <message>
        <source>%1%2 is not installed</source>
        <translation>%1%2 n’est pas installé</translation>
    </message>
    <message>
        <source>Enter information about your book, and yourself.</source>
        <translation>Renseignez votre livre, et vous-même.</translation>
    </message>
    <message>
        <source>The basic situation, in the form of a &apos;What if...?&apos; question. Ex: &apos;What if the most dangerous</source>
        <translation>La situation de départ, sous la forme d’une question «&#xa0;Et si…&#xa0;?&#xa0;». Par exemple&#xa0;: «&#xa0;Et si le plus dangereux</translation>
    </message>
    <message>
        <source>evil wizard wasn&apos;t able to kill a baby?&apos; (Harry Potter)</source>
        <translation>des mages noirs n’arrivait pas à tuer un bébé&#xa0;?&#xa0;» (Harry Potter)</translation>
    </message>
    <message>
        <source>Take time to think about a one sentence (~50 words) summary of your book. Then expand it to</source>
        <translation>Prenez le temps de résumer votre livre en une phrase (~50 mots). Développez-la ensuite en</translation>
    </message>
    <message>
        <source>a paragraph, then to a page, then to a full summary.</source>
        <translation>un paragraphe, puis en une page, puis en un résumé complet.</translation>
    </message>
    <message>
        <source>Create your characters.</source>
        <translation>Créez vos personnages.</translation>
    </message>
    <message>
        <source>Develop plots.</source>
        <translation>Développez vos intrigues.</translation>
    </message>
    <message>
        <source>Build worlds.  Create hierarchy of broad categories down to specific details.</source>
        <translation>Construisez vos univers. Partez de grandes catégories et descendez jusqu’aux détails.</translation>
    </message>
    <message>
        <source>Create the outline of your masterpiece.</source>
        <translation>Bâtissez le plan de votre chef-d’œuvre.</translation>
    </message>
    <message>
        <source>Write.</source>
        <translation>Écrivez.</translation>
    </message>
    <message>
        <source>Debug info. Sometimes useful.</source>
        <translation>Informations de débogage. Parfois utiles.</translation>
    </message>
    <message>
        <source>Book summary</source>
        <translation>Résumé du livre</translation>
    </message>
    <message>
        <source>Project tree</source>
        <translation>Arborescence du projet</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Métadonnées</translation>
    </message>
    <message>
        <source>Story line</source>
        <translation>Fil de l’histoire</translation>
    </message>
    <message>
        <source>General info</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>About Narrix</source>
        <translation>À propos de Narrix</translation>
    </message>
    <message>
        <source>Restore from &amp;backup…</source>
        <translation>Restaurer une sauve&amp;garde…</translation>
    </message>
    <message>
        <source>This project is open read-only: “%1” was taken back. Save a copy with Save as… to change it.</source>
        <translation>Ce projet est ouvert en lecture seule : « %1 » a été annulé. Enregistrez-en une copie avec Enregistrer sous… pour le modifier.</translation>
    </message>
    <message>
        <source>New &amp;Text</source>
        <translation>Nouveau &amp;texte</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>New &amp;Folder</source>
        <translation>Nouveau &amp;dossier</translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation>Ctrl+Shift+N</translation>
    </message>
    <message>
        <source>Move &amp;to…</source>
        <translation>Dé&amp;placer vers…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+M</source>
        <translation>Ctrl+Shift+M</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Cheat sheet</source>
        <translation>Aide-mémoire</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>&amp;Writing statistics</source>
        <translation>&amp;Statistiques d’écriture</translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <translation>Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Fix &amp;typography</source>
        <translation>Corriger la &amp;typographie</translation>
    </message>
    <message>
        <source>The typography was already right</source>
        <translation>La typographie était déjà correcte</translation>
    </message>
    <message>
        <source>Smart typography &amp;while typing</source>
        <translation>Typographie automatique à la &amp;frappe</translation>
    </message>
    <message>
        <source>Smart typography</source>
        <translation>Typographie automatique</translation>
    </message>
</context>
<context>
    <name>OPMLPandocImporter</name>
    <message>
        <source>OPML files (*.opml *.xml)</source>
        <translation>Fichiers OPML (*.opml *.xml)</translation>
    </message>
</context>
<context>
    <name>PDFViewer</name>
    <message>
        <source>No Web Engine installed capable of displaying PDF.</source>
        <translation>Aucun moteur web capable d’afficher un PDF n’est installé.</translation>
    </message>
    <message>
        <source>Consider installing QtWebKit or QtWebEngine.</source>
        <translation>Pensez à installer QtWebKit ou QtWebEngine.</translation>
    </message>
</context>
<context>
    <name>QFile</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>No free file name was found.</source>
        <translation>Aucun nom de fichier libre n’a été trouvé.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>New Text</source>
        <translation>Nouveau texte</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>The theme could not be written.</source>
        <translation>Le thème n’a pas pu être écrit.</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>About Narrix</source>
        <translation>À propos de Narrix</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Software Versions in Use:</source>
        <translation>Versions des logiciels utilisés&#xa0;:</translation>
    </message>
</context>
<context>
    <name>abstractModel</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>Compilation</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Objectif</translation>
    </message>
</context>
<context>
    <name>backupService</name>
    <message>
        <source>The project %1 was saved again and again while it was copied; no backup was made.</source>
        <translation>Le projet %1 a été enregistré sans cesse pendant sa copie ; aucune sauvegarde n’a été faite.</translation>
    </message>
</context>
<context>
    <name>backupSettingsBox</name>
    <message>
        <source>Automatic backups</source>
        <translation>Sauvegardes automatiques</translation>
    </message>
    <message>
        <source>A zip copy of the project is made when it is closed, and while it changes. File &gt; Restore from backup… opens one as a new project.</source>
        <translation>Une copie zip du projet est faite à sa fermeture et pendant qu’il change. Fichier &gt; Restaurer une sauvegarde… en ouvre une comme nouveau projet.</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> minutes</translation>
    </message>
    <message>
        <source>Only on closing</source>
        <translation>Seulement à la fermeture</translation>
    </message>
    <message numerus="yes">
        <source>The newest backups kept; besides them, the last backup of each of the last %n days.</source>
        <translation>
            <numerusform>Les sauvegardes les plus récentes gardées ; en plus, la dernière sauvegarde de chacun des %n derniers jours.</numerusform>
            <numerusform>Les sauvegardes les plus récentes gardées ; en plus, la dernière sauvegarde de chacun des %n derniers jours.</numerusform>
        </translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Back up while it changes, every:</source>
        <translation>Sauvegarder pendant les changements, toutes les :</translation>
    </message>
    <message>
        <source>Backups kept:</source>
        <translation>Sauvegardes gardées :</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>Backup folder</source>
        <translation>Dossier des sauvegardes</translation>
    </message>
</context>
<context>
    <name>backupStore</name>
    <message>
        <source>The project folder %1 cannot be found.</source>
        <translation>Le dossier du projet %1 est introuvable.</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be created.</source>
        <translation>Le dossier des sauvegardes %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>%1 already exists; a backup is never restored over a project.</source>
        <translation>%1 existe déjà ; une sauvegarde n’est jamais restaurée par-dessus un projet.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be restored: %2</source>
        <translation>La sauvegarde %1 ne peut pas être restaurée : %2</translation>
    </message>
    <message>
        <source>The backup %1 is no zip archive.</source>
        <translation>La sauvegarde %1 n’est pas une archive zip.</translation>
    </message>
</context>
<context>
    <name>basicItemView</name>
    <message>
        <source>POV:</source>
        <translation>PDV&#xa0;:</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>Goal:</source>
        <translation>Objectif&#xa0;:</translation>
    </message>
    <message>
        <source>One line summary</source>
        <translation>Résumé en une ligne</translation>
    </message>
    <message>
        <source>Few sentences summary:</source>
        <translation>Résumé en quelques phrases&#xa0;:</translation>
    </message>
</context>
<context>
    <name>boundedFile</name>
    <message>
        <source>Cannot read %1: it is a folder.</source>
        <translation>Impossible de lire %1&#xa0;: c’est un dossier.</translation>
    </message>
    <message>
        <source>Cannot read %1: it is not an ordinary file but a device, a pipe or a socket.</source>
        <translation>Impossible de lire %1&#xa0;: ce n’est pas un fichier ordinaire mais un périphérique, un tube ou une socket.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1&#xa0;Go</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1&#xa0;Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1&#xa0;Ko</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2, the most a file may hold here.</source>
        <translation>Lecture refusée pour %1&#xa0;: sa taille dépasse %2, le maximum permis pour un fichier ici.</translation>
    </message>
</context>
<context>
    <name>changeSet</name>
    <message>
        <source>Edit</source>
        <translation>Modification</translation>
    </message>
    <message numerus="yes">
        <source>Insert %n item(s)</source>
        <translation>
            <numerusform>Insertion de %n élément</numerusform>
            <numerusform>Insertion de %n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Suppression de %n élément</numerusform>
            <numerusform>Suppression de %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacement</translation>
    </message>
    <message numerus="yes">
        <source>Change %n value(s)</source>
        <translation>
            <numerusform>Modification de %n valeur</numerusform>
            <numerusform>Modification de %n valeurs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>characterChange</name>
    <message>
        <source>Add character “%1”</source>
        <translation>Ajout du personnage «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Remove character “%1”</source>
        <translation>Suppression du personnage «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Edit character “%1”</source>
        <translation>Modification du personnage «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>characterModel</name>
    <message>
        <source>No name</source>
        <translation>Sans nom</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>New character</source>
        <translation>Nouveau personnage</translation>
    </message>
</context>
<context>
    <name>characterPanel</name>
    <message>
        <source>Basic info</source>
        <translation>Informations de base</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Detailed info</source>
        <translation>Informations détaillées</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importance</translation>
    </message>
    <message>
        <source>Motivation</source>
        <translation>Motivation</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Conflit</translation>
    </message>
    <message>
        <source>Epiphany</source>
        <translation>Révélation</translation>
    </message>
    <message>
        <source>One sentence summary</source>
        <translation>Résumé en une phrase</translation>
    </message>
    <message>
        <source>One paragraph summary</source>
        <translation>Résumé en un paragraphe</translation>
    </message>
    <message>
        <source>Full summary</source>
        <translation>Résumé complet</translation>
    </message>
    <message>
        <source>&quot;%1&quot; removed; %2, %3.</source>
        <translation>«&#xa0;%1&#xa0;» supprimé&#xa0;; %2, %3.</translation>
    </message>
    <message numerus="yes">
        <source>no longer the POV of %n item(s)</source>
        <translation>
            <numerusform>n’est plus le PDV de %n élément</numerusform>
            <numerusform>n’est plus le PDV de %n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nor in %n plot(s)</source>
        <translation>
            <numerusform>ni dans %n intrigue</numerusform>
            <numerusform>ni dans %n intrigues</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>cheatSheet</name>
    <message>
        <source>Filter (type the name of anything in your project)</source>
        <translation>Filtrer (tapez le nom de n’importe quoi dans votre projet)</translation>
    </message>
    <message>
        <source>Keep the list open</source>
        <translation>Garder la liste ouverte</translation>
    </message>
</context>
<context>
    <name>chkOutlineCompile</name>
    <message>
        <source>Excluded by the folder &quot;%1&quot;</source>
        <translation>Exclu par le dossier «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>cmbOutlineCharacterChoser</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
</context>
<context>
    <name>cmbOutlineChoser</name>
    <message>
        <source>Various</source>
        <translation>Divers</translation>
    </message>
</context>
<context>
    <name>collapsibleDockWidgets</name>
    <message>
        <source>Dock Widgets Toolbar</source>
        <translation>Barre des panneaux</translation>
    </message>
</context>
<context>
    <name>compilePreset</name>
    <message>
        <source>Standard manuscript</source>
        <translation>Manuscrit standard</translation>
    </message>
    <message>
        <source>Paperback</source>
        <translation>Livre de poche</translation>
    </message>
    <message>
        <source>E-book</source>
        <translation>Livre numérique</translation>
    </message>
    <message>
        <source>What agents and publishers ask for: 12 pt Times New Roman, double-spaced, one-inch margins, a header with author, title and page, a title page with contact block and word count, chapters on a new page, a centred # between scenes.</source>
        <translation>Ce que demandent agents et éditeurs : Times New Roman 12 pt, double interligne, marges d’un pouce, un en-tête avec auteur, titre et page, une page de titre avec coordonnées et nombre de mots, chaque chapitre sur une nouvelle page, un # centré entre les scènes.</translation>
    </message>
    <message>
        <source>A print-ready book through LaTeX: 6 × 9 in pages, book class, chapters on a new right-hand page without a page number, running heads (author, chapter), widows and orphans kept together, a centred ⁂ between scenes.</source>
        <translation>Un livre prêt à imprimer, par LaTeX : pages de 6 × 9 pouces, classe book, chaque chapitre sur une nouvelle page de droite sans numéro de page, titres courants (auteur, chapitre), ni veuves ni orphelines, un ⁂ centré entre les scènes.</translation>
    </message>
    <message>
        <source>An EPUB 3 book: cover image from the project, its language and author, a table of contents by chapter, a centred * * * between scenes.</source>
        <translation>Un livre EPUB 3 : image de couverture prise dans le projet, sa langue et son auteur, une table des matières par chapitre, un * * * centré entre les scènes.</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1 : illisible</translation>
    </message>
    <message>
        <source>the preset has no name</source>
        <translation>le préréglage n’a pas de nom</translation>
    </message>
    <message>
        <source>the preset names no format</source>
        <translation>le préréglage ne nomme aucun format</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>The reference document %1 of the preset %2 was not found.</source>
        <translation>Le document de référence %1 du préréglage %2 est introuvable.</translation>
    </message>
    <message>
        <source>The cover image %1 is not a file inside the project&apos;s folder.</source>
        <translation>L’image de couverture %1 n’est pas un fichier du dossier du projet.</translation>
    </message>
    <message>
        <source>A preset needs a name.</source>
        <translation>Un préréglage doit avoir un nom.</translation>
    </message>
    <message>
        <source>There is already a preset named %1.</source>
        <translation>Il existe déjà un préréglage nommé %1.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
</context>
<context>
    <name>corkDelegate</name>
    <message>
        <source>Full summary</source>
        <translation>Résumé complet</translation>
    </message>
    <message>
        <source>One line summary</source>
        <translation>Résumé en une ligne</translation>
    </message>
</context>
<context>
    <name>customWordList</name>
    <message>
        <source>The custom word list %1 could not be read; it was kept as %2 and the list starts empty.</source>
        <translation>La liste de mots personnelle %1 n’a pas pu être lue&#xa0;; elle a été conservée sous le nom %2 et la liste repart vide.</translation>
    </message>
    <message>
        <source>The custom word list %1 could not be read and was left as it is (%2); words added now are kept for this session only.</source>
        <translation>La liste de mots personnelle %1 n’a pas pu être lue et a été laissée telle quelle (%2)&#xa0;; les mots ajoutés maintenant ne sont gardés que pour cette session.</translation>
    </message>
    <message>
        <source>The custom word list %1 could not be compressed.</source>
        <translation>La liste de mots personnelle %1 n’a pas pu être compressée.</translation>
    </message>
</context>
<context>
    <name>dailyFiguresModel</name>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Ajoutés</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Supprimés</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Pasted or imported</source>
        <translation>Collés ou importés</translation>
    </message>
    <message>
        <source>Minutes writing</source>
        <translation>Minutes d’écriture</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sessions</translation>
    </message>
</context>
<context>
    <name>dndView</name>
    <message numerus="yes">
        <source>%n point of view(s)</source>
        <translation>
            <numerusform>%n point de vue</numerusform>
            <numerusform>%n points de vue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n label(s)</source>
        <translation>
            <numerusform>%n étiquette</numerusform>
            <numerusform>%n étiquettes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n status(es)</source>
        <translation>
            <numerusform>%n statut</numerusform>
            <numerusform>%n statuts</numerusform>
        </translation>
    </message>
    <message>
        <source>Items from another project: %1 not found in this project, cleared.</source>
        <translation>Éléments venus d’un autre projet : %1 absent(s) de ce projet, effacé(s).</translation>
    </message>
</context>
<context>
    <name>docXPandocImporter</name>
    <message>
        <source>DocX files (*.docx)</source>
        <translation>Fichiers DocX (*.docx)</translation>
    </message>
</context>
<context>
    <name>ePubPandocImporter</name>
    <message>
        <source>ePub files (*.epub)</source>
        <translation>Fichiers ePub (*.epub)</translation>
    </message>
</context>
<context>
    <name>editorWidget</name>
    <message>
        <source>Root</source>
        <translation>Racine</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Scinder</translation>
    </message>
</context>
<context>
    <name>exporterDialog</name>
    <message>
        <source>Manage exporters</source>
        <translation>Gérer les modules d’export</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Export to:</source>
        <translation>Exporter vers&#xa0;:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>exporterSettings</name>
    <message>
        <source>Content</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Separations</source>
        <translation>Séparations</translation>
    </message>
    <message>
        <source>Transformations</source>
        <translation>Transformations</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Decide here what will be included in the final export.</source>
        <translation>Choisissez ici ce qui figurera dans l’export final.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>{}Level {} folder</source>
        <translation>{}Dossier de niveau {}</translation>
    </message>
    <message>
        <source>{}Level {} text</source>
        <translation>{}Texte de niveau {}</translation>
    </message>
    <message>
        <source>I need more granularity</source>
        <translation>Il me faut plus de finesse</translation>
    </message>
    <message>
        <source>Fi&amp;lters</source>
        <translation>Fi&amp;ltres</translation>
    </message>
    <message>
        <source>Filters what items will be included in the final export.</source>
        <translation>Filtre les éléments qui figureront dans l’export final.</translation>
    </message>
    <message>
        <source>(Not fully implemented yet.)</source>
        <translation>(Pas encore entièrement disponible.)</translation>
    </message>
    <message>
        <source>Ignore compile status (include all items)</source>
        <translation>Ignorer le statut de compilation (inclure tous les éléments)</translation>
    </message>
    <message>
        <source>Subitems of:</source>
        <translation>Sous-éléments de&#xa0;:</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Between folders:</source>
        <translation>Entre deux dossiers&#xa0;:</translation>
    </message>
    <message>
        <source>Between texts:</source>
        <translation>Entre deux textes&#xa0;:</translation>
    </message>
    <message>
        <source>Between folder and text:</source>
        <translation>Entre un dossier et un texte&#xa0;:</translation>
    </message>
    <message>
        <source>Between text and folder:</source>
        <translation>Entre un texte et un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Empty line</source>
        <translation>Ligne vide</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Typographic replacements:</source>
        <translation>Remplacements typographiques&#xa0;:</translation>
    </message>
    <message>
        <source>Replace ... with …</source>
        <translation>Remplacer ... par …</translation>
    </message>
    <message>
        <source>Replace --- with —</source>
        <translation>Remplacer --- par —</translation>
    </message>
    <message>
        <source>Replace double quotes (&quot;) with:</source>
        <translation>Remplacer les guillemets doubles (&quot;) par&#xa0;:</translation>
    </message>
    <message>
        <source>Replace single quotes (&apos;) with:</source>
        <translation>Remplacer les guillemets simples (&apos;) par&#xa0;:</translation>
    </message>
    <message>
        <source>Remove multiple spaces</source>
        <translation>Supprimer les espaces multiples</translation>
    </message>
    <message>
        <source>Custom replacements:</source>
        <translation>Remplacements personnalisés&#xa0;:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>With</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>RegExp</source>
        <translation>Expr. rég.</translation>
    </message>
    <message>
        <source>If checked, uses regular expression for replacement. If unchecked, replaced as plain text.</source>
        <translation>Coché&#xa0;: le motif est une expression régulière. Décoché&#xa0;: il est remplacé tel quel, comme du texte.</translation>
    </message>
    <message>
        <source>Add a replacement</source>
        <translation>Ajouter un remplacement</translation>
    </message>
    <message>
        <source>Remove the current replacement</source>
        <translation>Supprimer le remplacement choisi</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police&#xa0;:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Taille de police&#xa0;:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>A mark centred between two texts of one folder, in every format, in place of the separator between texts.</source>
        <translation>Un signe centré entre deux textes d’un même dossier, dans tous les formats, à la place du séparateur entre textes.</translation>
    </message>
    <message>
        <source>Scene break:</source>
        <translation>Changement de scène :</translation>
    </message>
</context>
<context>
    <name>exportersManager</name>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version&#xa0;:</translation>
    </message>
    <message>
        <source>Manage Exporters</source>
        <translation>Gérer les modules d’export</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Offers export to</source>
        <translation>Permet d’exporter vers</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Statut&#xa0;:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin&#xa0;:</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message>
        <source>{} not found. Install it, or set path manually.</source>
        <translation>{} introuvable. Installez-le ou indiquez son chemin à la main.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Status:&lt;/b&gt; uninstalled.</source>
        <translation>&lt;b&gt;Statut&#xa0;:&lt;/b&gt; non installé.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Requires:&lt;/b&gt; </source>
        <translation>&lt;b&gt;Nécessite&#xa0;:&lt;/b&gt; </translation>
    </message>
    <message>
        <source>Set {} executable path.</source>
        <translation>Indiquer le chemin du programme {}.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1:&lt;/b&gt; %2</source>
        <translation>&lt;b&gt;%1&#xa0;:&lt;/b&gt; %2</translation>
    </message>
</context>
<context>
    <name>fileImporter</name>
    <message>
        <source>There is nothing to import.</source>
        <translation>Il n’y a rien à importer.</translation>
    </message>
</context>
<context>
    <name>findBar</name>
    <message>
        <source>Find in the text</source>
        <translation>Rechercher dans le texte</translation>
    </message>
    <message>
        <source>Previous (Shift+Return)</source>
        <translation>Précédent (Maj+Entrée)</translation>
    </message>
    <message>
        <source>Next (Return)</source>
        <translation>Suivant (Entrée)</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fermer (Échap)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>Continued from the bottom</source>
        <translation>Reprise depuis la fin</translation>
    </message>
    <message>
        <source>Continued from the top</source>
        <translation>Reprise depuis le début</translation>
    </message>
</context>
<context>
    <name>folderImporter</name>
    <message>
        <source>Folder import</source>
        <translation>Import d’un dossier</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Info:&lt;/b&gt; Imports a whole directory structure. Folders are added as folders, and plaintext documents within (you chose which ones by extension) are added as scene.&lt;/p&gt;&lt;p&gt;Only text files are supported (not images, binary or others).&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Info&#xa0;:&lt;/b&gt; importe toute une arborescence. Les dossiers deviennent des dossiers, et les documents texte qu’ils contiennent (choisis par leur extension) deviennent des scènes.&lt;/p&gt;&lt;p&gt;Seuls les fichiers texte sont pris en charge (ni images, ni fichiers binaires, ni autres).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Include only those extensions:</source>
        <translation>N’inclure que ces extensions&#xa0;:</translation>
    </message>
    <message>
        <source>Comma separated values</source>
        <translation>Valeurs séparées par des virgules</translation>
    </message>
    <message>
        <source>Sort items by name</source>
        <translation>Trier les éléments par nom</translation>
    </message>
    <message>
        <source>Import folder then files</source>
        <translation>Importer les dossiers puis les fichiers</translation>
    </message>
    <message>
        <source>Folder Import</source>
        <translation>Import d’un dossier</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>%1 is a link to a folder; not followed.</source>
        <translation>%1 est un lien vers un dossier&#xa0;; il n’a pas été suivi.</translation>
    </message>
    <message>
        <source>%1 is nested too deep; left out.</source>
        <translation>%1 est imbriqué trop profondément&#xa0;; il a été laissé de côté.</translation>
    </message>
    <message>
        <source>%1 is a link to a file outside the folder; left out.</source>
        <translation>%1 est un lien vers un fichier hors du dossier&#xa0;; il a été laissé de côté.</translation>
    </message>
    <message>
        <source>%1 is not a UTF-8 text file; left out.</source>
        <translation>%1 n’est pas un fichier texte UTF-8&#xa0;; il a été laissé de côté.</translation>
    </message>
</context>
<context>
    <name>frequencyAnalyzer</name>
    <message>
        <source>Frequency Analyzer</source>
        <translation>Analyse des fréquences</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Minimum size:</source>
        <translation>Taille minimale&#xa0;:</translation>
    </message>
    <message>
        <source>Exclude words (comma separated):</source>
        <translation>Mots exclus (séparés par des virgules)&#xa0;:</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Word frequency</source>
        <translation>Fréquence des mots</translation>
    </message>
    <message>
        <source>Number of words: from</source>
        <translation>Nombre de mots&#xa0;: de</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Phrase frequency</source>
        <translation>Fréquence des expressions</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Mot</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Expressions</translation>
    </message>
</context>
<context>
    <name>frequencyModel</name>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
</context>
<context>
    <name>fullScreenEditor</name>
    <message>
        <source>Distraction-free editor</source>
        <translation>Éditeur sans distraction</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Thème&#xa0;:</translation>
    </message>
    <message>
        <source>Spellcheck</source>
        <translation>Correction orthographique</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>New Text</source>
        <translation>Nouveau texte</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Title: Show Full Path</source>
        <translation>Titre&#xa0;: chemin complet</translation>
    </message>
    <message>
        <source>Theme selector</source>
        <translation>Choix du thème</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Progress: Auto Show/Hide</source>
        <translation>Progression&#xa0;: afficher/masquer automatiquement</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>Clock: Show Seconds</source>
        <translation>Horloge&#xa0;: afficher les secondes</translation>
    </message>
    <message numerus="yes">
        <source>{} words / {}</source>
        <translation>
            <numerusform>{} mot / {}</numerusform>
            <numerusform>{} mots / {}</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{} words</source>
        <translation>
            <numerusform>{} mot</numerusform>
            <numerusform>{} mots</numerusform>
        </translation>
    </message>
    <message>
        <source>The text shown full screen was removed: the distraction-free editor closed.</source>
        <translation>Le texte affiché en plein écran a été supprimé : l’éditeur sans distraction s’est fermé.</translation>
    </message>
</context>
<context>
    <name>generalPage</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titre</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Série</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Tome</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Book information</source>
        <translation>Informations sur le livre</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
</context>
<context>
    <name>generalSettings</name>
    <message>
        <source>Import under:</source>
        <translation>Importer sous&#xa0;:</translation>
    </message>
    <message>
        <source>Import in a top-level folder</source>
        <translation>Importer dans un dossier de premier niveau</translation>
    </message>
    <message>
        <source>Split scenes at:</source>
        <translation>Scinder les scènes à&#xa0;:</translation>
    </message>
    <message>
        <source>Trim long titles (&gt; 32 chars)</source>
        <translation>Raccourcir les titres longs (&gt; 32 caractères)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
</context>
<context>
    <name>helpLabel</name>
    <message>
        <source>If you don&apos;t wanna see me, you can hide me in Help menu.</source>
        <translation>Si vous ne voulez plus me voir, vous pouvez me masquer dans le menu Aide.</translation>
    </message>
</context>
<context>
    <name>historyActions</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Undo &amp;History</source>
        <translation>&amp;Historique des modifications</translation>
    </message>
    <message>
        <source>&amp;Undo typing</source>
        <translation>&amp;Annuler la saisie</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Redo typing</source>
        <translation>&amp;Rétablir la saisie</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation>Historique des modifications</translation>
    </message>
    <message>
        <source>&lt;opened project&gt;</source>
        <translation>&lt;projet ouvert&gt;</translation>
    </message>
</context>
<context>
    <name>importanceTreeWidget</name>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
</context>
<context>
    <name>importer</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n’existe pas.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The document declares XML entities, which are not read in imports.</source>
        <translation>Le document déclare des entités XML, qui ne sont jamais lues lors d’un import.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire épuisée</translation>
    </message>
    <message>
        <source>The document is not well-formed XML (line %1: %2).</source>
        <translation>Le document n’est pas un XML bien formé (ligne %1&#xa0;: %2).</translation>
    </message>
    <message>
        <source>The document is not well-formed XML.</source>
        <translation>Le document n’est pas un XML bien formé.</translation>
    </message>
</context>
<context>
    <name>importerDialog</name>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Clear file</source>
        <translation>Retirer le fichier</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Install pandoc to import from much more formats</source>
        <translation>Installez pandoc pour importer depuis bien d’autres formats</translation>
    </message>
    <message>
        <source>Select import folder</source>
        <translation>Choisir le dossier à importer</translation>
    </message>
    <message>
        <source>Import from file</source>
        <translation>Importer depuis un fichier</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>Import de %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import complete!</source>
        <translation>Import terminé&#xa0;!</translation>
    </message>
</context>
<context>
    <name>importers</name>
    <message>
        <source>Internal</source>
        <translation>Intégrés</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Mind Map</source>
        <translation>Carte mentale</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>automatique</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>preserve</source>
        <translation>conserver</translation>
    </message>
</context>
<context>
    <name>itemMoveChange</name>
    <message>
        <source>Move “%1”</source>
        <translation>Déplacement de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Move %n item(s)</source>
        <translation>
            <numerusform>Déplacement de %n élément</numerusform>
            <numerusform>Déplacement de %n éléments</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>itemRowsChange</name>
    <message>
        <source>Insert “%1”</source>
        <translation>Insertion de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <translation>Suppression de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Insert %n item(s)</source>
        <translation>
            <numerusform>Insertion de %n élément</numerusform>
            <numerusform>Insertion de %n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Suppression de %n élément</numerusform>
            <numerusform>Suppression de %n éléments</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>itemValueChange</name>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>l’étiquette</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>le statut</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>la compilation</translation>
    </message>
    <message>
        <source>One line summary</source>
        <translation>le résumé en une phrase</translation>
    </message>
    <message>
        <source>Full summary</source>
        <translation>le résumé complet</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>les notes</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>l’objectif</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>l’icône</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>le type</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>les versions</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>les valeurs</translation>
    </message>
    <message>
        <source>Rename “%1”</source>
        <translation>Renommage de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Text of “%1”</source>
        <translation>Texte de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Revisions of “%1”</source>
        <translation>Versions de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Change %1 of “%2”</source>
        <translation>Modification de %1 de «&#xa0;%2&#xa0;»</translation>
    </message>
</context>
<context>
    <name>lineEditView</name>
    <message>
        <source>Various</source>
        <translation>Divers</translation>
    </message>
</context>
<context>
    <name>loadSave</name>
    <message>
        <source>%1 is not a Narrix project: %2</source>
        <translation>%1 n’est pas un projet Narrix&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not a Narrix project, or a damaged one (%2).</source>
        <translation>%1 n’est pas un projet Narrix, ou il est endommagé (%2).</translation>
    </message>
    <message>
        <source>the file is empty.</source>
        <translation>le fichier est vide.</translation>
    </message>
    <message>
        <source>it is neither a zip archive nor holds a format version.</source>
        <translation>ce n’est pas une archive zip et il ne contient aucune version de format.</translation>
    </message>
    <message>
        <source>The entry %1 of %2 holds no format version.</source>
        <translation>l’entrée %1 de %2 ne contient aucune version de format.</translation>
    </message>
    <message>
        <source>the zip archive holds neither a format version nor the files of an early project.</source>
        <translation>l’archive zip ne contient ni version de format ni les fichiers d’un projet ancien.</translation>
    </message>
    <message>
        <source>No project models to fill.</source>
        <translation>Aucun modèle de projet à remplir.</translation>
    </message>
    <message>
        <source>No project models to save.</source>
        <translation>Aucun modèle de projet à enregistrer.</translation>
    </message>
    <message>
        <source>no &lt;model&gt; element</source>
        <translation>aucun élément &lt;model&gt;</translation>
    </message>
    <message>
        <source>the table is too large</source>
        <translation>le tableau est trop grand</translation>
    </message>
    <message>
        <source>The file %1 was not read: %2.</source>
        <translation>Le fichier %1 n’a pas été lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file %1 is not a readable outline; it was not read.</source>
        <translation>Le fichier %1 n’est pas un plan lisible&#xa0;; il n’a pas été lu.</translation>
    </message>
    <message>
        <source>The project settings in settings.pickle cannot be read; the defaults are used.</source>
        <translation>Les paramètres du projet dans settings.pickle sont illisibles&#xa0;; les valeurs par défaut s’appliquent.</translation>
    </message>
    <message>
        <source>The project folder %1 cannot be written.</source>
        <translation>Le dossier du projet %1 n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The entry %1 of %2 is not valid UTF-8 text; the invalid bytes were replaced.</source>
        <translation>l’entrée %1 de %2 n’est pas du texte UTF-8 valide&#xa0;; les octets invalides ont été remplacés.</translation>
    </message>
    <message>
        <source>The project settings in settings.txt cannot be read; the defaults are used.</source>
        <translation>Les paramètres du projet dans settings.txt sont illisibles&#xa0;; les valeurs par défaut s’appliquent.</translation>
    </message>
    <message>
        <source>* Strange things in file {}</source>
        <translation>* Éléments étranges dans le fichier {}</translation>
    </message>
    <message>
        <source>The outline is nested more than %1 levels deep and cannot be saved; move some of its items up a level.</source>
        <translation>Le plan compte plus de %1 niveaux d’imbrication et ne peut pas être enregistré&#xa0;; remontez certains éléments d’un niveau.</translation>
    </message>
    <message>
        <source>The project cannot be written to %1: %2.</source>
        <translation>Le projet ne peut pas être écrit dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file %1 was read in part: %2.</source>
        <translation>Le fichier %1 n’a été lu qu’en partie&#xa0;: %2.</translation>
    </message>
    <message>
        <source>elements nested below the steps of a plot were not read</source>
        <translation>les éléments placés sous les étapes d’une intrigue n’ont pas été lus</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the writing history %1 could not be read; they are kept as they were.</source>
        <translation>
            <numerusform>%n ligne de l’historique d’écriture %1 n’a pas pu être lue&#xa0;; elle est gardée telle quelle.</numerusform>
            <numerusform>%n lignes de l’historique d’écriture %1 n’ont pas pu être lues&#xa0;; elles sont gardées telles quelles.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>locker</name>
    <message>
        <source>Lock screen:</source>
        <translation>Verrouiller l’écran&#xa0;:</translation>
    </message>
    <message>
        <source>Word target</source>
        <translation>Objectif de mots</translation>
    </message>
    <message>
        <source>Time target</source>
        <translation>Objectif de temps</translation>
    </message>
    <message>
        <source>Lock !</source>
        <translation>Verrouiller&#xa0;!</translation>
    </message>
    <message>
        <source> words</source>
        <translation> mots</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> minutes</translation>
    </message>
    <message numerus="yes">
        <source>{} words remaining</source>
        <translation>
            <numerusform>{} mot restant</numerusform>
            <numerusform>{} mots restants</numerusform>
        </translation>
    </message>
    <message>
        <source>~{} h.</source>
        <translation>~{} h</translation>
    </message>
    <message>
        <source>~{} mn.</source>
        <translation>~{} min</translation>
    </message>
    <message>
        <source>{} s.</source>
        <translation>{} s</translation>
    </message>
    <message>
        <source>{} remaining</source>
        <translation>{} restant</translation>
    </message>
</context>
<context>
    <name>mainEditor</name>
    <message>
        <source>Go to parent item</source>
        <translation>Aller à l’élément parent</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Up</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Index cards</source>
        <translation>Fiches</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Racine</translation>
    </message>
    <message numerus="yes">
        <source>%Ln words / %1 </source>
        <translation>
            <numerusform>%Ln mot / %1 </numerusform>
            <numerusform>%Ln mots / %1 </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln words </source>
        <translation>
            <numerusform>%Ln mot </numerusform>
            <numerusform>%Ln mots </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>markdownImporter</name>
    <message>
        <source>Markdown import</source>
        <translation>Import Markdown</translation>
    </message>
    <message>
        <source>&lt;b&gt;Info:&lt;/b&gt; A very simple parser that will go through a markdown document and create items for each titles.</source>
        <translation>&lt;b&gt;Info&#xa0;:&lt;/b&gt; un analyseur très simple qui parcourt un document Markdown et crée un élément pour chaque titre.</translation>
    </message>
    <message>
        <source>Markdown files (*.md *.txt *)</source>
        <translation>Fichiers Markdown (*.md *.txt *)</translation>
    </message>
    <message>
        <source>Markdown Import</source>
        <translation>Import Markdown</translation>
    </message>
    <message>
        <source>%1 is not a UTF-8 text file.</source>
        <translation>%1 n’est pas un fichier texte UTF-8.</translation>
    </message>
    <message>
        <source>Headings nested deeper than %1 levels were put at that level.</source>
        <translation>Les titres imbriqués sur plus de %1 niveaux ont été ramenés à ce niveau.</translation>
    </message>
</context>
<context>
    <name>markdownPandocImporter</name>
    <message>
        <source>Markdown, using pandoc</source>
        <translation>Markdown, avec pandoc</translation>
    </message>
    <message>
        <source>Markdown files (*.md *.txt *)</source>
        <translation>Fichiers Markdown (*.md *.txt *)</translation>
    </message>
</context>
<context>
    <name>metadataView</name>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>One line summary</source>
        <translation>Résumé en une ligne</translation>
    </message>
    <message>
        <source>Full summary</source>
        <translation>Résumé complet</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Notes / References</source>
        <translation>Notes / Références</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versions</translation>
    </message>
</context>
<context>
    <name>mindMapImporter</name>
    <message>
        <source>Mind Map Import</source>
        <translation>Import de carte mentale</translation>
    </message>
    <message>
        <source>Mind Map import</source>
        <translation>Import de carte mentale</translation>
    </message>
    <message>
        <source>Import tip as:</source>
        <translation>Importer les feuilles comme&#xa0;:</translation>
    </message>
    <message>
        <source>Mind map Files (*.mm)</source>
        <translation>Fichiers de carte mentale (*.mm)</translation>
    </message>
    <message>
        <source>This does not appear to be a valid Mind Map file.</source>
        <translation>Ce fichier ne semble pas être une carte mentale valide.</translation>
    </message>
    <message>
        <source>Nodes nested deeper than %1 levels were left out.</source>
        <translation>Les nœuds imbriqués sur plus de %1 niveaux ont été laissés de côté.</translation>
    </message>
</context>
<context>
    <name>moveToDialog</name>
    <message>
        <source>The whole book</source>
        <translation>Le livre entier</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Déplacer vers</translation>
    </message>
    <message>
        <source>Move the selected items to the end of this folder:</source>
        <translation>Déplacer les éléments choisis à la fin de ce dossier :</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Move to “%1”</source>
        <translation>Déplacer vers « %1 »</translation>
    </message>
</context>
<context>
    <name>myPanel</name>
    <message>
        <source>Auto-hide</source>
        <translation>Masquer automatiquement</translation>
    </message>
</context>
<context>
    <name>odtPandocImporter</name>
    <message>
        <source>Open Document files (*.odt)</source>
        <translation>Fichiers OpenDocument (*.odt)</translation>
    </message>
</context>
<context>
    <name>opmlImporter</name>
    <message>
        <source>OPML Import</source>
        <translation>Import OPML</translation>
    </message>
    <message>
        <source>OPML Files (*.opml *.xml)</source>
        <translation>Fichiers OPML (*.opml *.xml)</translation>
    </message>
    <message>
        <source>File open failed.</source>
        <translation>Impossible d’ouvrir le fichier.</translation>
    </message>
    <message>
        <source>This does not appear to be a valid OPML file.</source>
        <translation>Ce fichier ne semble pas être un fichier OPML valide.</translation>
    </message>
    <message>
        <source>Outlines nested deeper than %1 levels were left out.</source>
        <translation>Les éléments imbriqués sur plus de %1 niveaux ont été laissés de côté.</translation>
    </message>
</context>
<context>
    <name>outlineBasics</name>
    <message>
        <source>Root</source>
        <translation>Racine</translation>
    </message>
    <message>
        <source>Open {}</source>
        <translation>Ouvrir {}</translation>
    </message>
    <message>
        <source>Open {} items in new tabs</source>
        <translation>Ouvrir {} éléments dans de nouveaux onglets</translation>
    </message>
    <message>
        <source>Open {} in a new tab</source>
        <translation>Ouvrir {} dans un nouvel onglet</translation>
    </message>
    <message>
        <source>New &amp;Folder</source>
        <translation>Nouveau &amp;dossier</translation>
    </message>
    <message>
        <source>New &amp;Text</source>
        <translation>Nouveau &amp;texte</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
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
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>Set POV</source>
        <translation>Choisir le PDV</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
    <message>
        <source>Set Status</source>
        <translation>Choisir le statut</translation>
    </message>
    <message>
        <source>Set Label</source>
        <translation>Choisir l’étiquette</translation>
    </message>
    <message>
        <source>Set Custom Icon</source>
        <translation>Choisir une icône</translation>
    </message>
    <message>
        <source>Restore to default</source>
        <translation>Revenir à l’icône par défaut</translation>
    </message>
    <message>
        <source>Filter icons</source>
        <translation>Filtrer les icônes</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>About to remove</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show this warning in the future.</source>
        <translation>&amp;Ne plus afficher cet avertissement.</translation>
    </message>
    <message>
        <source>Select at least two items. Folders are ignored.</source>
        <translation>Sélectionnez au moins deux éléments. Les dossiers ne comptent pas.</translation>
    </message>
    <message>
        <source>All items must be on the same level (share the same parent).</source>
        <translation>Tous les éléments doivent être au même niveau (avoir le même parent).</translation>
    </message>
    <message>
        <source>Cut “%1”</source>
        <translation>Couper «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Cut %n item(s)</source>
        <translation>
            <numerusform>Couper %n élément</numerusform>
            <numerusform>Couper %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Duplicate “%1”</source>
        <translation>Dupliquer «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Duplicate %n item(s)</source>
        <translation>
            <numerusform>Dupliquer %n élément</numerusform>
            <numerusform>Dupliquer %n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;p&gt;&lt;b&gt;You&apos;re about to delete %n item(s).&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Edit › Undo (Ctrl+Z) brings them back.&lt;/p&gt;&lt;p&gt;Are you sure?&lt;/p&gt;</source>
        <translation>
            <numerusform>&lt;p&gt;&lt;b&gt;Vous allez supprimer %n élément.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Édition › Annuler (Ctrl+Z) le fera revenir.&lt;/p&gt;&lt;p&gt;Êtes-vous sûr&#xa0;?&lt;/p&gt;</numerusform>
            <numerusform>&lt;p&gt;&lt;b&gt;Vous allez supprimer %n éléments.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Édition › Annuler (Ctrl+Z) les fera revenir.&lt;/p&gt;&lt;p&gt;Êtes-vous sûr&#xa0;?&lt;/p&gt;</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete “%1”</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Supprimer %n élément</numerusform>
            <numerusform>Supprimer %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Scinder</translation>
    </message>
    <message>
        <source>Merge into “%1”</source>
        <translation>Fusionner dans «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Changer %1</translation>
    </message>
    <message>
        <source>Change icon</source>
        <translation>Changer l’icône</translation>
    </message>
    <message>
        <source>Move &amp;to…</source>
        <translation>Dé&amp;placer vers…</translation>
    </message>
</context>
<context>
    <name>outlineCharacterDelegate</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
</context>
<context>
    <name>outlineImport</name>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>The folder to import under is not in the outline.</source>
        <translation>Le dossier sous lequel importer n’est pas dans le plan.</translation>
    </message>
    <message>
        <source>The folder to import under is nested too deep to hold more levels.</source>
        <translation>Le dossier sous lequel importer est trop profond pour recevoir d’autres niveaux.</translation>
    </message>
    <message>
        <source>%1 could not be imported.</source>
        <translation>%1 n’a pas pu être importé.</translation>
    </message>
    <message>
        <source>Nothing was found to import in %1.</source>
        <translation>Rien à importer n’a été trouvé dans %1.</translation>
    </message>
    <message>
        <source>There is nothing to import.</source>
        <translation>Il n’y a rien à importer.</translation>
    </message>
    <message>
        <source>The items could not be added to the outline.</source>
        <translation>Les éléments n’ont pas pu être ajoutés au plan.</translation>
    </message>
</context>
<context>
    <name>outlineItem</name>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 mot</numerusform>
            <numerusform>%1 mots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 words / %2 (%3)</source>
        <translation>
            <numerusform>%1 mot / %2 (%3)</numerusform>
            <numerusform>%1 mots / %2 (%3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pandocExporter</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>pandocImporter</name>
    <message>
        <source>Pandoc import</source>
        <translation>Import avec pandoc</translation>
    </message>
    <message>
        <source>Import using:</source>
        <translation>Importer via&#xa0;:</translation>
    </message>
    <message>
        <source>Wrap lines:</source>
        <translation>Retour à la ligne&#xa0;:</translation>
    </message>
    <message>
        <source>&lt;p&gt;Should pandoc create cosmetic / non-semantic line-breaks?&lt;/p&gt;&lt;p&gt;&lt;b&gt;auto&lt;/b&gt;: wraps at 72 characters.&lt;br&gt;&lt;b&gt;none&lt;/b&gt;: no line wrap.&lt;br&gt;&lt;b&gt;preserve&lt;/b&gt;: tries to preserve line wrap from the original document.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pandoc doit-il insérer des retours à la ligne de présentation (sans valeur sémantique)&#xa0;?&lt;/p&gt;&lt;p&gt;&lt;b&gt;auto&lt;/b&gt;&#xa0;: coupe à 72 caractères.&lt;br&gt;&lt;b&gt;none&lt;/b&gt;&#xa0;: aucun retour à la ligne.&lt;br&gt;&lt;b&gt;preserve&lt;/b&gt;&#xa0;: tente de garder les retours à la ligne du document d’origine.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Could not run %1: %2</source>
        <translation>Impossible de lancer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>pandoc could not convert %1 (exit status %2).</source>
        <translation>pandoc n’a pas pu convertir %1 (code de sortie %2).</translation>
    </message>
    <message>
        <source>pandoc stopped while converting %1.</source>
        <translation>pandoc s’est interrompu pendant la conversion de %1.</translation>
    </message>
    <message>
        <source>pandoc is needed for this import, and it was not found.</source>
        <translation>Cet import nécessite pandoc, qui est introuvable.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>pandoc found nothing to import in %1.</source>
        <translation>pandoc n’a rien trouvé à importer dans %1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Info:&lt;/b&gt; Narrix can import from &lt;b&gt;markdown&lt;/b&gt; or &lt;b&gt;OPML&lt;/b&gt;. Pandoc will convert your document to either (see option below), and then it will be imported in Narrix. One or the other might give better result depending on your document.</source>
        <translation>&lt;b&gt;Info&#xa0;:&lt;/b&gt; Narrix sait importer du &lt;b&gt;Markdown&lt;/b&gt; ou de l’&lt;b&gt;OPML&lt;/b&gt;. Pandoc convertit votre document dans l’un de ces formats (voir l’option ci-dessous), puis Narrix l’importe. Selon le document, l’un ou l’autre donnera un meilleur résultat.</translation>
    </message>
</context>
<context>
    <name>plotDelegate</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Promise</source>
        <translation>Promesse</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problème</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Try / Fail</source>
        <translation>Tentative / Échec</translation>
    </message>
    <message>
        <source>No and</source>
        <translation>Non, et en plus</translation>
    </message>
    <message>
        <source>Yes but</source>
        <translation>Oui, mais</translation>
    </message>
    <message>
        <source>Freytag&apos;s pyramid</source>
        <translation>Pyramide de Freytag</translation>
    </message>
    <message>
        <source>Exposition</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Rising action</source>
        <translation>Action montante</translation>
    </message>
    <message>
        <source>Climax</source>
        <translation>Point culminant</translation>
    </message>
    <message>
        <source>Falling action</source>
        <translation>Action descendante</translation>
    </message>
    <message>
        <source>Three acts</source>
        <translation>Trois actes</translation>
    </message>
    <message>
        <source>1. Setup</source>
        <translation>1. Mise en place</translation>
    </message>
    <message>
        <source>1. Inciting event</source>
        <translation>1. Élément déclencheur</translation>
    </message>
    <message>
        <source>1. Turning point</source>
        <translation>1. Tournant</translation>
    </message>
    <message>
        <source>2. Choice</source>
        <translation>2. Choix</translation>
    </message>
    <message>
        <source>2. Reversal</source>
        <translation>2. Retournement</translation>
    </message>
    <message>
        <source>2. Disaster</source>
        <translation>2. Catastrophe</translation>
    </message>
    <message>
        <source>3. Stand up</source>
        <translation>3. Sursaut</translation>
    </message>
    <message>
        <source>3. Climax</source>
        <translation>3. Point culminant</translation>
    </message>
    <message>
        <source>3. Ending</source>
        <translation>3. Dénouement</translation>
    </message>
    <message>
        <source>Hero&apos;s journey</source>
        <translation>Voyage du héros</translation>
    </message>
    <message>
        <source>Ordinary world</source>
        <translation>Monde ordinaire</translation>
    </message>
    <message>
        <source>Call to adventure</source>
        <translation>Appel de l’aventure</translation>
    </message>
    <message>
        <source>Refusal of the call</source>
        <translation>Refus de l’appel</translation>
    </message>
    <message>
        <source>Meeting with mentor</source>
        <translation>Rencontre du mentor</translation>
    </message>
    <message>
        <source>Crossing the Threshold</source>
        <translation>Passage du seuil</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Épreuves</translation>
    </message>
    <message>
        <source>Approach</source>
        <translation>Approche</translation>
    </message>
    <message>
        <source>Abyss</source>
        <translation>Abîme</translation>
    </message>
    <message>
        <source>Reward / Revelation</source>
        <translation>Récompense / Révélation</translation>
    </message>
    <message>
        <source>Transformation</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>Atonement</source>
        <translation>Expiation</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>plotModel</name>
    <message>
        <source>New plot</source>
        <translation>Nouvelle intrigue</translation>
    </message>
    <message>
        <source>New step</source>
        <translation>Nouvelle étape</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Méta</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
</context>
<context>
    <name>plotPanel</name>
    <message>
        <source>Add character</source>
        <translation>Ajouter un personnage</translation>
    </message>
    <message>
        <source>Basic info</source>
        <translation>Informations de base</translation>
    </message>
    <message>
        <source>Resolution steps</source>
        <translation>Étapes de résolution</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importance</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personnages</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Book summary</source>
        <translation>Résumé du livre</translation>
    </message>
    <message>
        <source>One paragraph</source>
        <translation>Un paragraphe</translation>
    </message>
    <message>
        <source>One page</source>
        <translation>Une page</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Complet</translation>
    </message>
</context>
<context>
    <name>plotTreeView</name>
    <message>
        <source>**Plot:** {}</source>
        <translation>**Intrigue&#xa0;:** {}</translation>
    </message>
</context>
<context>
    <name>presetBar</name>
    <message>
        <source>Copy…</source>
        <translation>Copier…</translation>
    </message>
    <message>
        <source>Cover…</source>
        <translation>Couverture…</translation>
    </message>
    <message>
        <source>Make a preset of your own from this one and the settings shown</source>
        <translation>Faire votre propre préréglage à partir de celui-ci et des réglages affichés</translation>
    </message>
    <message>
        <source>Choose the cover image among the files of the project&apos;s folder</source>
        <translation>Choisir l’image de couverture parmi les fichiers du dossier du projet</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>%1 (yours)</source>
        <translation>%1 (le vôtre)</translation>
    </message>
    <message>
        <source>Compile settings of your own, no preset</source>
        <translation>Vos propres réglages de compilation, sans préréglage</translation>
    </message>
    <message>
        <source>No cover image is chosen. Choose one among the files of the project&apos;s folder</source>
        <translation>Aucune image de couverture n’est choisie. Choisissez-en une parmi les fichiers du dossier du projet</translation>
    </message>
    <message>
        <source>Cover image: %1</source>
        <translation>Image de couverture : %1</translation>
    </message>
    <message>
        <source>Copy preset</source>
        <translation>Copier le préréglage</translation>
    </message>
    <message>
        <source>Name of the new preset:</source>
        <translation>Nom du nouveau préréglage :</translation>
    </message>
    <message>
        <source>%1 (mine)</source>
        <translation>%1 (le mien)</translation>
    </message>
    <message>
        <source>Preset saved as %1</source>
        <translation>Préréglage enregistré sous %1</translation>
    </message>
    <message>
        <source>Cover image</source>
        <translation>Image de couverture</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.svg)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.svg)</translation>
    </message>
    <message>
        <source>Choose a picture inside the project&apos;s folder (%1).</source>
        <translation>Choisissez une image dans le dossier du projet (%1).</translation>
    </message>
</context>
<context>
    <name>projectAccess</name>
    <message>
        <source>the project&apos;s files or its folder %1 cannot be written</source>
        <translation>les fichiers du projet ou son dossier %1 ne peuvent pas être écrits</translation>
    </message>
</context>
<context>
    <name>projectCompileSettings</name>
    <message>
        <source>Change the compile settings</source>
        <translation>Modifier les réglages de compilation</translation>
    </message>
    <message>
        <source>Choose the cover image</source>
        <translation>Choisir l’image de couverture</translation>
    </message>
</context>
<context>
    <name>projectDocument</name>
    <message>
        <source>The project {} could not be written.</source>
        <translation>Le projet {} n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The project {} was read with problems and is not saved over its file without the writer&apos;s consent.</source>
        <translation>Le projet {} a été lu avec des problèmes&#xa0;; il n’est pas enregistré par-dessus son fichier sans l’accord de l’auteur.</translation>
    </message>
    <message>
        <source>The project {} is open in %1.</source>
        <translation>Le projet {} est ouvert dans %1.</translation>
    </message>
    <message>
        <source>it is open in %1</source>
        <translation>il est ouvert dans %1</translation>
    </message>
    <message>
        <source>The project {} is open read-only (%1); use Save as... to keep your changes.</source>
        <translation>Le projet {} est ouvert en lecture seule (%1)&#xa0;; utilisez Enregistrer sous… pour garder vos modifications.</translation>
    </message>
    <message>
        <source>Another program changed the project {} on disk (%1); it was not saved over.</source>
        <translation>Un autre programme a modifié le projet {} sur le disque (%1)&#xa0;; il n’a pas été enregistré par-dessus.</translation>
    </message>
</context>
<context>
    <name>projectFolder</name>
    <message>
        <source>The project folder %1 cannot be found.</source>
        <translation>Le dossier du projet %1 est introuvable.</translation>
    </message>
    <message>
        <source>A save of this project was interrupted and could not be completed: %1 could not be put in place or removed. The project is read as it is on disk; the next save completes it or writes it anew.</source>
        <translation>Un enregistrement de ce projet a été interrompu et n’a pas pu être achevé&#xa0;: %1 n’a pas pu être mis en place ni supprimé. Le projet est lu tel qu’il est sur le disque&#xa0;; le prochain enregistrement l’achèvera ou le réécrira entièrement.</translation>
    </message>
    <message>
        <source>A save of this project was interrupted and some of its files could not be put back in their places. They are kept in the hidden folder %1: %2</source>
        <translation>Un enregistrement de ce projet a été interrompu et certains de ses fichiers n’ont pas pu être remis à leur place. Ils sont conservés dans le dossier caché %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The file %1 is not valid UTF-8 text; the invalid bytes were replaced.</source>
        <translation>Le fichier %1 n’est pas du texte UTF-8 valide&#xa0;; les octets invalides ont été remplacés.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The files already replaced stay, and the save is completed when the project is next opened or saved.</source>
        <translation>Les fichiers déjà remplacés restent en place, et l’enregistrement sera achevé à la prochaine ouverture ou au prochain enregistrement du projet.</translation>
    </message>
    <message>
        <source>The file %1 is a link to %2, which does not exist; it was not read.</source>
        <translation>Le fichier %1 est un lien vers %2, qui n’existe pas&#xa0;; il n’a pas été lu.</translation>
    </message>
    <message>
        <source>The folder %1 is a link to %2, outside the project; it was not followed, and what it holds was not read.</source>
        <translation>Le dossier %1 est un lien vers %2, hors du projet&#xa0;; il n’a pas été suivi, et son contenu n’a pas été lu.</translation>
    </message>
    <message>
        <source>The file %1 is a link to %2, outside the project; it was not read.</source>
        <translation>Le fichier %1 est un lien vers %2, hors du projet&#xa0;; il n’a pas été lu.</translation>
    </message>
</context>
<context>
    <name>projectGuard</name>
    <message>
        <source>The project {} is open in another window, brought forward.</source>
        <translation>Le projet {} est ouvert dans une autre fenêtre, mise au premier plan.</translation>
    </message>
    <message>
        <source>Project in use</source>
        <translation>Projet en cours d’utilisation</translation>
    </message>
    <message>
        <source>The project {} is open in %1.

Opening it here as well lets the two save over each other&apos;s work. Open it read-only to read it and keep your changes in a copy, or open it anyway if that program is no longer using it.</source>
        <translation>Le projet {} est ouvert dans %1.

L’ouvrir aussi ici laisserait chacun enregistrer par-dessus le travail de l’autre. Ouvrez-le en lecture seule pour le lire et garder vos modifications dans une copie, ou ouvrez-le quand même si ce programme ne s’en sert plus.</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>Ouvrir en lecture seule</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Ouvrir quand même</translation>
    </message>
    <message>
        <source>The project file was deleted or moved.</source>
        <translation>Le fichier du projet a été supprimé ou déplacé.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Changed files:</source>
        <translation>Fichiers modifiés&#xa0;:</translation>
    </message>
    <message>
        <source>Another program changed the project {} on disk, so it was not saved automatically. Save to choose which version to keep.</source>
        <translation>Un autre programme a modifié le projet {} sur le disque&#xa0;; il n’a donc pas été enregistré automatiquement. Enregistrez pour choisir la version à garder.</translation>
    </message>
    <message>
        <source>Project changed on disk</source>
        <translation>Projet modifié sur le disque</translation>
    </message>
    <message>
        <source>Another program changed the project {} since it was opened or saved here.</source>
        <translation>Un autre programme a modifié le projet {} depuis qu’il a été ouvert ou enregistré ici.</translation>
    </message>
    <message>
        <source>Reload theirs (my unsaved changes kept as a copy)</source>
        <translation>Recharger la leur (ma version gardée en copie)</translation>
    </message>
    <message>
        <source>Keep mine (save over theirs)</source>
        <translation>Garder la mienne (écraser la leur)</translation>
    </message>
    <message>
        <source>Save mine as…</source>
        <translation>Enregistrer la mienne sous…</translation>
    </message>
    <message>
        <source>{} (unsaved changes %1).tvr</source>
        <translation>{} (modifications non enregistrées %1).tvr</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Your changes could not be kept as a copy in {}, so nothing was reloaded.</source>
        <translation>Vos modifications n’ont pas pu être gardées dans la copie {}&#xa0;; rien n’a donc été rechargé.</translation>
    </message>
    <message>
        <source>Your unsaved changes were kept in {}.</source>
        <translation>Vos modifications non enregistrées ont été gardées dans {}.</translation>
    </message>
    <message>
        <source>Another program changed the project {}. Nothing was changed here since it was last saved: read it again?</source>
        <translation>Un autre programme a modifié le projet {}. Rien n’a été modifié ici depuis le dernier enregistrement&#xa0;: le relire&#xa0;?</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
</context>
<context>
    <name>projectHistory</name>
    <message>
        <source>Plots</source>
        <translation>Intrigues</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Univers</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statuts</translation>
    </message>
</context>
<context>
    <name>projectLock</name>
    <message>
        <source>%1 (process %2 on %3)</source>
        <translation>%1 (processus %2 sur %3)</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>un autre programme</translation>
    </message>
</context>
<context>
    <name>projectSession</name>
    <message>
        <source>The file {} does not exist. Has it been moved or deleted?</source>
        <translation>Le fichier {} n’existe pas. A-t-il été déplacé ou supprimé&#xa0;?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The project {} could not be opened.</source>
        <translation>Le projet {} n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Project {} not loaded.</source>
        <translation>Projet {} non chargé.</translation>
    </message>
    <message>
        <source> * {} wasn&apos;t found in project file.</source>
        <translation> * {} est absent du fichier du projet.</translation>
    </message>
    <message>
        <source>Project {} loaded with some errors.</source>
        <translation>Projet {} chargé avec des erreurs.</translation>
    </message>
    <message>
        <source>Project {} loaded.</source>
        <translation>Projet {} chargé.</translation>
    </message>
    <message>
        <source>The project was read with problems and is not saved over its file automatically. Use Save to replace it, or Save as... to keep it.</source>
        <translation>Le projet a été lu avec des problèmes&#xa0;: il n’est pas enregistré automatiquement par-dessus son fichier. Choisissez Enregistrer pour le remplacer, ou Enregistrer sous… pour le conserver.</translation>
    </message>
    <message>
        <source>The project {} was read with problems. Saving it writes what could be read over the file, and what could not be read is lost from it.</source>
        <translation>Le projet {} a été lu avec des problèmes. L’enregistrer écrit par-dessus le fichier ce qui a pu être lu, et ce qui n’a pas pu l’être en disparaît.</translation>
    </message>
    <message>
        <source>Save over it</source>
        <translation>Enregistrer par-dessus</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>WARNING: Project {} not saved.</source>
        <translation>ATTENTION&#xa0;: projet {} non enregistré.</translation>
    </message>
    <message>
        <source>Project {} saved.</source>
        <translation>Projet {} enregistré.</translation>
    </message>
    <message>
        <source>Overwrite existing project {} ?</source>
        <translation>Remplacer le projet existant {}&#xa0;?</translation>
    </message>
    <message>
        <source>The project {} could not be saved, so it stays open with your changes.</source>
        <translation>Le projet {} n’a pas pu être enregistré&#xa0;; il reste donc ouvert avec vos modifications.</translation>
    </message>
    <message>
        <source>Use &quot;Save as...&quot; to save it elsewhere.</source>
        <translation>Utilisez «&#xa0;Enregistrer sous…&#xa0;» pour l’enregistrer ailleurs.</translation>
    </message>
    <message>
        <source>The project {} has changes that are not saved. Save them before quitting?</source>
        <translation>Le projet {} contient des modifications non enregistrées. Les enregistrer avant de quitter&#xa0;?</translation>
    </message>
    <message>
        <source>The project {} could not be saved. Quit anyway and lose the changes since the last save?</source>
        <translation>Le projet {} n’a pas pu être enregistré. Quitter quand même et perdre les modifications faites depuis le dernier enregistrement&#xa0;?</translation>
    </message>
    <message>
        <source>WARNING: No backup was made. {}</source>
        <translation>ATTENTION : aucune sauvegarde n’a été faite. {}</translation>
    </message>
    <message>
        <source>The project {} could not be read again.</source>
        <translation>Le projet {} n’a pas pu être relu.</translation>
    </message>
</context>
<context>
    <name>propertiesView</name>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>Compilation</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Objectif</translation>
    </message>
</context>
<context>
    <name>readBudget</name>
    <message>
        <source>%1 was not read: the project&apos;s files together would hold more than %2, the most a project may hold.</source>
        <translation>Lecture refusée pour %1&#xa0;: les fichiers du projet dépasseraient ensemble %2, le maximum permis pour un projet.</translation>
    </message>
</context>
<context>
    <name>readOnlyBanner</name>
    <message>
        <source>Read-only project</source>
        <translation>Projet en lecture seule</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>This project is open read-only: %1. Your changes cannot be saved to it; use Save as… to keep them in a copy.</source>
        <translation>Ce projet est ouvert en lecture seule&#xa0;: %1. Vos modifications ne peuvent pas y être enregistrées&#xa0;; utilisez Enregistrer sous… pour les garder dans une copie.</translation>
    </message>
</context>
<context>
    <name>referenceCatalogue</name>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personnages</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>Textes</translation>
    </message>
    <message>
        <source>Plots</source>
        <translation>Intrigues</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Univers</translation>
    </message>
</context>
<context>
    <name>references</name>
    <message>
        <source>POV of:</source>
        <translation>PDV de&#xa0;:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin&#xa0;:</translation>
    </message>
    <message>
        <source>Stats:</source>
        <translation>Statistiques&#xa0;:</translation>
    </message>
    <message>
        <source>POV:</source>
        <translation>PDV&#xa0;:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Statut&#xa0;:</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Étiquette&#xa0;:</translation>
    </message>
    <message>
        <source>Short summary:</source>
        <translation>Résumé court&#xa0;:</translation>
    </message>
    <message>
        <source>Long summary:</source>
        <translation>Résumé long&#xa0;:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes&#xa0;:</translation>
    </message>
    <message>
        <source>Go to %1.</source>
        <translation>Aller à %1.</translation>
    </message>
    <message>
        <source>Motivation</source>
        <translation>Motivation</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Conflit</translation>
    </message>
    <message>
        <source>Epiphany</source>
        <translation>Révélation</translation>
    </message>
    <message>
        <source>Short summary</source>
        <translation>Résumé court</translation>
    </message>
    <message>
        <source>Longer summary</source>
        <translation>Résumé plus long</translation>
    </message>
    <message>
        <source>Basic info</source>
        <translation>Informations de base</translation>
    </message>
    <message>
        <source>Detailed info</source>
        <translation>Informations détaillées</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personnages</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Resolution steps</source>
        <translation>Étapes de résolution</translation>
    </message>
    <message>
        <source>Passion</source>
        <translation>Passion</translation>
    </message>
    <message>
        <source>Not a reference: %1.</source>
        <translation>Ce n’est pas une référence&#xa0;: %1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unknown reference:&lt;/b&gt; %1.</source>
        <translation>&lt;b&gt;Référence inconnue&#xa0;:&lt;/b&gt; %1.</translation>
    </message>
    <message>
        <source>Folder: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Dossier&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Text: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Texte&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Character: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Personnage&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plot: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Intrigue&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>World: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Univers&#xa0;: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Unknown reference: %1.</source>
        <translation>Référence inconnue&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Referenced in:</source>
        <translation>Cité dans&#xa0;:</translation>
    </message>
</context>
<context>
    <name>restoreBackupDialog</name>
    <message>
        <source>Restore from backup</source>
        <translation>Restaurer une sauvegarde</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Open as a new project</source>
        <translation>Ouvrir comme nouveau projet</translation>
    </message>
    <message>
        <source>There is no backup of %1 yet. Backups are made when the project is closed and while it changes, in %2.</source>
        <translation>Il n’y a pas encore de sauvegarde de %1. Les sauvegardes sont faites à la fermeture du projet et pendant qu’il change, dans %2.</translation>
    </message>
    <message>
        <source>The backup you choose opens as a new project beside %1; the project itself is left as it is. Backups are kept in %2.</source>
        <translation>La sauvegarde choisie s’ouvre comme nouveau projet à côté de %1 ; le projet lui-même reste tel quel. Les sauvegardes sont gardées dans %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The backup could not be restored.</source>
        <translation>La sauvegarde n’a pas pu être restaurée.</translation>
    </message>
    <message>
        <source>Backup restored as %1.</source>
        <translation>Sauvegarde restaurée sous %1.</translation>
    </message>
</context>
<context>
    <name>revisionComparison</name>
    <message>
        <source>Line %1:</source>
        <translation>Ligne %1&#xa0;:</translation>
    </message>
</context>
<context>
    <name>revisionsPanel</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Show modifications</source>
        <translation>Montrer les modifications</translation>
    </message>
    <message>
        <source>Show ancient version</source>
        <translation>Montrer l’ancienne version</translation>
    </message>
    <message>
        <source>Show spaces</source>
        <translation>Montrer les espaces</translation>
    </message>
    <message>
        <source>Show modifications only</source>
        <translation>Montrer seulement les modifications</translation>
    </message>
    <message numerus="yes">
        <source>%n years ago</source>
        <translation>
            <numerusform>il y a %n an</numerusform>
            <numerusform>il y a %n ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months ago</source>
        <translation>
            <numerusform>il y a %n mois</numerusform>
            <numerusform>il y a %n mois</numerusform>
        </translation>
    </message>
    <message>
        <source>1 day ago</source>
        <translation>il y a 1 jour</translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>il y a %n minute</numerusform>
            <numerusform>il y a %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago</source>
        <translation>
            <numerusform>il y a %n seconde</numerusform>
            <numerusform>il y a %n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear all revisions</source>
        <translation>Effacer toutes les versions</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n earlier version(s) of &quot;%1&quot;? This cannot be undone.</source>
        <translation>
            <numerusform>Supprimer %n version antérieure de «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</numerusform>
            <numerusform>Supprimer les %n versions antérieures de «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Restore revision</source>
        <translation>Restaurer une version</translation>
    </message>
</context>
<context>
    <name>rstPandocImporter</name>
    <message>
        <source>reStructuredText files (*.rst)</source>
        <translation>Fichiers reStructuredText (*.rst)</translation>
    </message>
</context>
<context>
    <name>safeFile</name>
    <message>
        <source>Cannot write %1: the disk refused it.</source>
        <translation>Impossible d’écrire %1&#xa0;: le disque l’a refusé.</translation>
    </message>
    <message>
        <source>Cannot create a file beside %1: %2</source>
        <translation>Impossible de créer un fichier à côté de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write %1 to the disk.</source>
        <translation>Impossible d’écrire %1 sur le disque.</translation>
    </message>
    <message>
        <source>Cannot rename %1 over %2.</source>
        <translation>Impossible de renommer %1 par-dessus %2.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is a folder</source>
        <translation>Impossible de remplacer %1&#xa0;: c’est un dossier</translation>
    </message>
    <message>
        <source>Cannot rename %1 to %2: %3</source>
        <translation>Impossible de renommer %1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>it is not an ordinary file but a device, a pipe or a socket</source>
        <translation>ce n’est pas un fichier ordinaire mais un périphérique, un tube ou une socket</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>le dossier %1 n’existe pas</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n’est pas un dossier</translation>
    </message>
    <message>
        <source>the folder %1 is not writable</source>
        <translation>le dossier %1 n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>Cannot write %1: %2; nothing was replaced.</source>
        <translation>Impossible d’écrire %1&#xa0;: %2&#xa0;; rien n’a été remplacé.</translation>
    </message>
</context>
<context>
    <name>saveProgress</name>
    <message>
        <source>Saving {}…</source>
        <translation>Enregistrement de {}…</translation>
    </message>
</context>
<context>
    <name>searchPanel</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Search in:</source>
        <translation>Rechercher dans&#xa0;:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
</context>
<context>
    <name>settingsWindow</name>
    <message>
        <source>revisions per minute for the last 10 minutes</source>
        <translation>versions par minute pour les 10 dernières minutes</translation>
    </message>
    <message>
        <source>revisions per 10 minutes for the last hour</source>
        <translation>versions par tranche de 10 minutes pour la dernière heure</translation>
    </message>
    <message>
        <source>revisions per hour for the last day</source>
        <translation>versions par heure pour le dernier jour</translation>
    </message>
    <message>
        <source>revisions per day for the last month</source>
        <translation>versions par jour pour le dernier mois</translation>
    </message>
    <message>
        <source>revisions per week till the end of time</source>
        <translation>versions par semaine jusqu’à la fin des temps</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style&#xa0;:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue&#xa0;:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Taille de police&#xa0;:</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Automatically load last project on startup</source>
        <translation>Ouvrir automatiquement le dernier projet au démarrage</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Automatically save every</source>
        <translation>Enregistrer automatiquement toutes les</translation>
    </message>
    <message>
        <source>If no changes during</source>
        <translation>Si rien ne change pendant</translation>
    </message>
    <message>
        <source>Save on quit</source>
        <translation>Enregistrer en quittant</translation>
    </message>
    <message>
        <source>Save to one single file</source>
        <translation>Enregistrer dans un seul fichier</translation>
    </message>
    <message>
        <source>Checked: the project is kept in one file, easy to copy and to back up.
Unchecked: the project is kept as a folder of small text files, which version control and file synchronisation handle well.</source>
        <translation>Coché&#xa0;: le projet tient dans un seul fichier, facile à copier et à sauvegarder.
Décoché&#xa0;: le projet est un dossier de petits fichiers texte, que les gestionnaires de versions et la synchronisation de fichiers traitent bien.</translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>minutes.</translation>
    </message>
    <message>
        <source>seconds.</source>
        <translation>secondes.</translation>
    </message>
    <message>
        <source>Keep revisions</source>
        <translation>Garder les versions</translation>
    </message>
    <message>
        <source>S&amp;mart remove</source>
        <translation>&amp;Suppression intelligente</translation>
    </message>
    <message>
        <source>Keep:</source>
        <translation>Garder&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>The project holds %n earlier version(s) of its texts. If revisions are no longer kept, they are deleted for good at the next save.

Stop keeping revisions?</source>
        <translation>
            <numerusform>Le projet contient %n version antérieure de ses textes. Si les versions ne sont plus gardées, elle sera supprimée définitivement au prochain enregistrement.

Ne plus garder les versions&#xa0;?</numerusform>
            <numerusform>Le projet contient %n versions antérieures de ses textes. Si les versions ne sont plus gardées, elles seront supprimées définitivement au prochain enregistrement.

Ne plus garder les versions&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Add a label</source>
        <translation>Ajouter une étiquette</translation>
    </message>
    <message>
        <source>Add a status</source>
        <translation>Ajouter un statut</translation>
    </message>
    <message>
        <source>Remove the selected rows</source>
        <translation>Supprimer les lignes choisies</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Couleur…</translation>
    </message>
    <message>
        <source>Color of the label</source>
        <translation>Couleur de l’étiquette</translation>
    </message>
    <message>
        <source>New label</source>
        <translation>Nouvelle étiquette</translation>
    </message>
    <message>
        <source>New status</source>
        <translation>Nouveau statut</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <translation>%1 (lecture seule)</translation>
    </message>
    <message>
        <source>newtheme</source>
        <translation>nouveautheme</translation>
    </message>
    <message>
        <source>New theme</source>
        <translation>Nouveau thème</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unable to create the theme:
%1</source>
        <translation>Impossible de créer le thème&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Delete theme</source>
        <translation>Supprimer le thème</translation>
    </message>
    <message>
        <source>Delete the theme &quot;%1&quot;? It cannot be restored.</source>
        <translation>Supprimer le thème «&#xa0;%1&#xa0;»&#xa0;? Il ne pourra pas être restauré.</translation>
    </message>
    <message>
        <source>Unable to delete the theme file:
%1</source>
        <translation>Impossible de supprimer le fichier du thème&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Theme name:</source>
        <translation>Nom du thème&#xa0;:</translation>
    </message>
    <message>
        <source>Window Background</source>
        <translation>Fond de la fenêtre</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Fond du texte</translation>
    </message>
    <message>
        <source>Text Options</source>
        <translation>Options du texte</translation>
    </message>
    <message>
        <source>Paragraph Options</source>
        <translation>Options des paragraphes</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Image&#xa0;:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type&#xa0;:</translation>
    </message>
    <message>
        <source>No Image</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>Tiled</source>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>Centered</source>
        <translation>Centrée</translation>
    </message>
    <message>
        <source>Stretched</source>
        <translation>Étirée</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Mise à l’échelle</translation>
    </message>
    <message>
        <source>Zoomed</source>
        <translation>Agrandie</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité&#xa0;:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position&#xa0;:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur&#xa0;:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Corner radius:</source>
        <translation>Rayon des coins&#xa0;:</translation>
    </message>
    <message>
        <source>Margins:</source>
        <translation>Marges&#xa0;:</translation>
    </message>
    <message>
        <source>Padding:</source>
        <translation>Espacement intérieur&#xa0;:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police&#xa0;:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille&#xa0;:</translation>
    </message>
    <message>
        <source>Misspelled:</source>
        <translation>Fautes&#xa0;:</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>1.5 lines</source>
        <translation>1,5 ligne</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Proportionnel</translation>
    </message>
    <message>
        <source>Line spacing:</source>
        <translation>Interligne&#xa0;:</translation>
    </message>
    <message>
        <source>Tab width:</source>
        <translation>Largeur des tabulations&#xa0;:</translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation>Espacement&#xa0;:</translation>
    </message>
    <message>
        <source>Indent 1st line</source>
        <translation>Retrait de première ligne</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Justifié</translation>
    </message>
    <message>
        <source>Unable to save the theme:
%1</source>
        <translation>Impossible d’enregistrer le thème&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Rien</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>PDV</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>Compilation</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Arbre</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Index cards</source>
        <translation>Fiches</translation>
    </message>
    <message>
        <source>Text editor</source>
        <translation>Éditeur de texte</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Icon color:</source>
        <translation>Couleur de l’icône&#xa0;:</translation>
    </message>
    <message>
        <source>Text color:</source>
        <translation>Couleur du texte&#xa0;:</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Couleur du fond&#xa0;:</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Taille des icônes</translation>
    </message>
    <message>
        <source>Show ite&amp;m count</source>
        <translation>Afficher le nombre d’&amp;éléments</translation>
    </message>
    <message>
        <source>Show &amp;word count</source>
        <translation>Afficher le nombre de &amp;mots</translation>
    </message>
    <message>
        <source>S&amp;how progress</source>
        <translation>Afficher la &amp;progression</translation>
    </message>
    <message>
        <source>Show summar&amp;y</source>
        <translation>Afficher le rés&amp;umé</translation>
    </message>
    <message>
        <source>&amp;Nothing</source>
        <translation>&amp;Rien</translation>
    </message>
    <message>
        <source>&amp;Show word count</source>
        <translation>Afficher le nombre de m&amp;ots</translation>
    </message>
    <message>
        <source>Show p&amp;rogress</source>
        <translation>Afficher la pro&amp;gression</translation>
    </message>
    <message>
        <source>Show summary</source>
        <translation>Afficher le résumé</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Visible columns</source>
        <translation>Colonnes visibles</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Old st&amp;yle</source>
        <translation>&amp;Ancien style</translation>
    </message>
    <message>
        <source>&amp;New style</source>
        <translation>&amp;Nouveau style</translation>
    </message>
    <message>
        <source>Border color:</source>
        <translation>Couleur de la bordure&#xa0;:</translation>
    </message>
    <message>
        <source>Corner color:</source>
        <translation>Couleur du coin&#xa0;:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Add an image...</source>
        <translation>Ajouter une image…</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Image files (*.jpg *.jpeg *.png)</source>
        <translation>Images (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Unable to add selected image:
%1</source>
        <translation>Impossible d’ajouter l’image choisie&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fond&#xa0;:</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Family:</source>
        <translation>Famille&#xa0;:</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largeur maximale</translation>
    </message>
    <message>
        <source>Left/Right margins:</source>
        <translation>Marges gauche/droite&#xa0;:</translation>
    </message>
    <message>
        <source>Top/Bottom margins:</source>
        <translation>Marges haut/bas&#xa0;:</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Paragraphes</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Alignement&#xa0;:</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Curseur</translation>
    </message>
    <message>
        <source>Use block insertion of</source>
        <translation>Curseur bloc de</translation>
    </message>
    <message>
        <source>Disable blinking</source>
        <translation>Désactiver le clignotement</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Écriture</translation>
    </message>
    <message>
        <source>Typewriter mode</source>
        <translation>Mode machine à écrire</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>Focus mode</source>
        <translation>Mode concentration</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (copie)</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>You might need to restart Narrix in order for those settings to take effect properly and entirely.</source>
        <translation>Il faudra peut-être redémarrer Narrix pour que ces réglages s’appliquent entièrement.</translation>
    </message>
    <message>
        <source>Image previews</source>
        <translation>Aperçus d’images</translation>
    </message>
    <message>
        <source>Show images from the web when the mouse is over their link</source>
        <translation>Montrer les images du web quand la souris passe sur leur lien</translation>
    </message>
    <message>
        <source>Remove label</source>
        <translation>Supprimer une étiquette</translation>
    </message>
    <message>
        <source>Remove status</source>
        <translation>Supprimer un statut</translation>
    </message>
    <message>
        <source>Unable to load selected file</source>
        <translation>Impossible de charger le fichier choisi</translation>
    </message>
</context>
<context>
    <name>sldImportance</name>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Mineur</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Principal</translation>
    </message>
</context>
<context>
    <name>splitDialog</name>
    <message>
        <source>Split items</source>
        <translation>Scinder les éléments</translation>
    </message>
    <message>
        <source>Split &apos;%1&apos;</source>
        <translation>Scinder «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&lt;p&gt;Split selected item(s) at the given mark.&lt;/p&gt;
&lt;p&gt;If one of the selected item is a folder, it will be applied
recursively to &lt;i&gt;all&lt;/i&gt; of it&apos;s children items.&lt;/p&gt;
&lt;p&gt;The split mark can contain following escape sequences:
&lt;ul&gt;
&lt;li&gt;&lt;b&gt;&lt;code&gt;\n&lt;/code&gt;&lt;/b&gt;: line break&lt;/li&gt;
&lt;li&gt;&lt;b&gt;&lt;code&gt;\t&lt;/code&gt;&lt;/b&gt;: tab&lt;/li&gt;
&lt;/ul&gt;
&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Mark:&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Scinde le ou les éléments choisis à chaque marque donnée.&lt;/p&gt;
&lt;p&gt;Si l’un des éléments choisis est un dossier, l’opération s’applique
récursivement à &lt;i&gt;tous&lt;/i&gt; ses éléments enfants.&lt;/p&gt;
&lt;p&gt;La marque peut contenir les séquences d’échappement suivantes&#xa0;:
&lt;ul&gt;
&lt;li&gt;&lt;b&gt;&lt;code&gt;\n&lt;/code&gt;&lt;/b&gt;&#xa0;: saut de ligne&lt;/li&gt;
&lt;li&gt;&lt;b&gt;&lt;code&gt;\t&lt;/code&gt;&lt;/b&gt;&#xa0;: tabulation&lt;/li&gt;
&lt;/ul&gt;
&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Marque&#xa0;:&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>startup</name>
    <message>
        <source>Narrix met an error it cannot recover from and must stop: %1.

Changes made since the last save are lost. A report was written to %2.</source>
        <translation>Narrix a rencontré une erreur dont il ne peut se remettre et doit s’arrêter&#xa0;: %1.

Les modifications faites depuis le dernier enregistrement sont perdues. Un rapport a été écrit dans %2.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>it ran out of memory</source>
        <translation>la mémoire est épuisée</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>une erreur inconnue</translation>
    </message>
</context>
<context>
    <name>storylineView</name>
    <message>
        <source>Show Plots</source>
        <translation>Afficher les intrigues</translation>
    </message>
    <message>
        <source>Show Characters</source>
        <translation>Afficher les personnages</translation>
    </message>
</context>
<context>
    <name>summaryPage</name>
    <message>
        <source>Situation:</source>
        <translation>Situation&#xa0;:</translation>
    </message>
    <message>
        <source>What if...?</source>
        <translation>Et si…&#xa0;?</translation>
    </message>
    <message>
        <source>Summary:</source>
        <translation>Résumé&#xa0;:</translation>
    </message>
    <message>
        <source>One sentence</source>
        <translation>Une phrase</translation>
    </message>
    <message>
        <source>One paragraph</source>
        <translation>Un paragraphe</translation>
    </message>
    <message>
        <source>One page</source>
        <translation>Une page</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Complet</translation>
    </message>
    <message numerus="yes">
        <source> (~%1 pages)</source>
        <translation>
            <numerusform> (~%1 page)</numerusform>
            <numerusform> (~%1 pages)</numerusform>
        </translation>
    </message>
    <message>
        <source>Words: %1%2</source>
        <translation>Mots&#xa0;: %1%2</translation>
    </message>
</context>
<context>
    <name>tabSplitter</name>
    <message>
        <source>Open selected items in that view.</source>
        <translation>Ouvrir les éléments choisis dans cette vue.</translation>
    </message>
    <message>
        <source>Split horizontally</source>
        <translation>Diviser horizontalement</translation>
    </message>
    <message>
        <source>Close split</source>
        <translation>Fermer la division</translation>
    </message>
    <message>
        <source>Split vertically</source>
        <translation>Diviser verticalement</translation>
    </message>
</context>
<context>
    <name>tableChange</name>
    <message>
        <source>Edit %1</source>
        <translation>Modifier %1</translation>
    </message>
</context>
<context>
    <name>textEditView</name>
    <message>
        <source>Various</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>&amp;Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>&amp;Remove from custom dictionary</source>
        <translation>&amp;Retirer du dictionnaire personnel</translation>
    </message>
    <message>
        <source>(No suggestions)</source>
        <translation>(Aucune suggestion)</translation>
    </message>
</context>
<context>
    <name>treeView</name>
    <message>
        <source>Expand {}</source>
        <translation>Déplier {}</translation>
    </message>
    <message>
        <source>Collapse {}</source>
        <translation>Replier {}</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Tout replier</translation>
    </message>
</context>
<context>
    <name>welcomeWidget</name>
    <message>
        <source>Fiction</source>
        <translation>Fiction</translation>
    </message>
    <message>
        <source>Non-fiction</source>
        <translation>Non-fiction</translation>
    </message>
    <message>
        <source>Add level</source>
        <translation>Ajouter un niveau</translation>
    </message>
    <message>
        <source>Add word count</source>
        <translation>Ajouter un nombre de mots</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir…</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>Next time, automatically open last project</source>
        <translation>La prochaine fois, ouvrir automatiquement le dernier projet</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Empty fiction</source>
        <translation>Fiction vide</translation>
    </message>
    <message>
        <source>Novel</source>
        <translation>Roman</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Chapitre</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Novella</source>
        <translation>Court roman</translation>
    </message>
    <message>
        <source>Short Story</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Trilogy</source>
        <translation>Trilogie</translation>
    </message>
    <message>
        <source>Book</source>
        <translation>Livre</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Empty non-fiction</source>
        <translation>Non-fiction vide</translation>
    </message>
    <message>
        <source>Research paper</source>
        <translation>Article de recherche</translation>
    </message>
    <message>
        <source>Demo projects</source>
        <translation>Projets de démonstration</translation>
    </message>
    <message>
        <source>Open {}</source>
        <translation>Ouvrir {}</translation>
    </message>
    <message>
        <source>words each.</source>
        <translation>mots chacun.</translation>
    </message>
    <message>
        <source>of</source>
        <translation>de</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Something</source>
        <translation>Quelque chose</translation>
    </message>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 mot</numerusform>
            <numerusform>%1 mots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 pages</source>
        <translation>
            <numerusform>%1 page</numerusform>
            <numerusform>%1 pages</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;Total:&lt;/b&gt; %1 (~ %2)</source>
        <translation>&lt;b&gt;Total&#xa0;:&lt;/b&gt; %1 (~ %2)</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>Idée</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Research</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>TODO</source>
        <translation>À faire</translation>
    </message>
    <message>
        <source>First draft</source>
        <translation>Premier jet</translation>
    </message>
    <message>
        <source>Second draft</source>
        <translation>Deuxième jet</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Version finale</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Narrix project (*.tvr);;All files (*)</source>
        <translation>Projet Narrix (*.tvr);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save project as...</source>
        <translation>Enregistrer le projet sous…</translation>
    </message>
    <message>
        <source>Narrix project (*.tvr)</source>
        <translation>Projet Narrix (*.tvr)</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Overwrite existing project {} ?</source>
        <translation>Remplacer le projet existant {}&#xa0;?</translation>
    </message>
    <message>
        <source>&lt;b&gt;Recent projects&lt;/b&gt;</source>
        <translation>&lt;b&gt;Projets récents&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>worldModel</name>
    <message>
        <source>New item</source>
        <translation>Nouvel élément</translation>
    </message>
    <message>
        <source>Fantasy world building</source>
        <translation>Construction d’un monde imaginaire</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physique</translation>
    </message>
    <message>
        <source>Climate</source>
        <translation>Climat</translation>
    </message>
    <message>
        <source>Topography</source>
        <translation>Topographie</translation>
    </message>
    <message>
        <source>Astronomy</source>
        <translation>Astronomie</translation>
    </message>
    <message>
        <source>Natural resources</source>
        <translation>Ressources naturelles</translation>
    </message>
    <message>
        <source>Wild life</source>
        <translation>Faune</translation>
    </message>
    <message>
        <source>Flora</source>
        <translation>Flore</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Histoire</translation>
    </message>
    <message>
        <source>Races</source>
        <translation>Races</translation>
    </message>
    <message>
        <source>Diseases</source>
        <translation>Maladies</translation>
    </message>
    <message>
        <source>Cultural</source>
        <translation>Culture</translation>
    </message>
    <message>
        <source>Customs</source>
        <translation>Coutumes</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Cuisine</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Éducation</translation>
    </message>
    <message>
        <source>Dresses</source>
        <translation>Vêtements</translation>
    </message>
    <message>
        <source>Science</source>
        <translation>Science</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Bodily language</source>
        <translation>Langage corporel</translation>
    </message>
    <message>
        <source>Ethics</source>
        <translation>Éthique</translation>
    </message>
    <message>
        <source>Religion</source>
        <translation>Religion</translation>
    </message>
    <message>
        <source>Government</source>
        <translation>Gouvernement</translation>
    </message>
    <message>
        <source>Politics</source>
        <translation>Politique</translation>
    </message>
    <message>
        <source>Gender roles</source>
        <translation>Rôles de genre</translation>
    </message>
    <message>
        <source>Music and arts</source>
        <translation>Musique et arts</translation>
    </message>
    <message>
        <source>Architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Military</source>
        <translation>Armée</translation>
    </message>
    <message>
        <source>Technology</source>
        <translation>Technologie</translation>
    </message>
    <message>
        <source>Courtship</source>
        <translation>Relations amoureuses</translation>
    </message>
    <message>
        <source>Demography</source>
        <translation>Démographie</translation>
    </message>
    <message>
        <source>Transportation</source>
        <translation>Transports</translation>
    </message>
    <message>
        <source>Medicine</source>
        <translation>Médecine</translation>
    </message>
    <message>
        <source>Magic system</source>
        <translation>Système de magie</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Magical objects</source>
        <translation>Objets magiques</translation>
    </message>
    <message>
        <source>Magical places</source>
        <translation>Lieux magiques</translation>
    </message>
    <message>
        <source>Magical races</source>
        <translation>Races magiques</translation>
    </message>
    <message>
        <source>Important places</source>
        <translation>Lieux importants</translation>
    </message>
    <message>
        <source>Important objects</source>
        <translation>Objets importants</translation>
    </message>
</context>
<context>
    <name>worldPanel</name>
    <message>
        <source>Populates with empty data</source>
        <translation>Remplir avec des entrées vides</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Source of passion</source>
        <translation>Source de passion</translation>
    </message>
    <message>
        <source>Source of conflict</source>
        <translation>Source de conflit</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
</context>
<context>
    <name>writingStatsWindow</name>
    <message>
        <source>Writing statistics</source>
        <translation>Statistiques d’écriture</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>12 derniers mois</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Afficher&#xa0;:</translation>
    </message>
    <message>
        <source>Net words written each day (blue); removed words below the line (red).</source>
        <translation>Mots nets écrits chaque jour (bleu)&#xa0;; mots supprimés sous la ligne (rouge).</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Chapitre</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Écrits</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Chapitres</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Objectifs</translation>
    </message>
    <message>
        <source>Export to CSV…</source>
        <translation>Exporter en CSV…</translation>
    </message>
    <message>
        <source>None (the outline&apos;s goals)</source>
        <translation>Aucun (les objectifs du plan)</translation>
    </message>
    <message>
        <source>Deadline:</source>
        <translation>Échéance&#xa0;:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Words in the book:</source>
        <translation>Mots du livre&#xa0;:</translation>
    </message>
    <message>
        <source>Words a day:</source>
        <translation>Mots par jour&#xa0;:</translation>
    </message>
    <message>
        <source>Words a session:</source>
        <translation>Mots par session&#xa0;:</translation>
    </message>
    <message>
        <source>Written: %1 words (%2 added, %3 removed); pasted or imported: %4. Time writing: %5 h %6 min in %7 sessions; %8 words an hour.</source>
        <translation>Écrits&#xa0;: %1 mots (%2 ajoutés, %3 supprimés)&#xa0;; collés ou importés&#xa0;: %4. Temps d’écriture&#xa0;: %5 h %6 min en %7 sessions&#xa0;; %8 mots à l’heure.</translation>
    </message>
    <message numerus="yes">
        <source>Current streak: %n days</source>
        <translation>
            <numerusform>Série en cours&#xa0;: %n jour</numerusform>
            <numerusform>Série en cours&#xa0;: %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Longest: %n days</source>
        <translation>
            <numerusform>Plus longue&#xa0;: %n jour</numerusform>
            <numerusform>Plus longue&#xa0;: %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the history file could not be read; they are kept as they were.</source>
        <translation>
            <numerusform>%n ligne du fichier d’historique n’a pas pu être lue&#xa0;; elle est gardée telle quelle.</numerusform>
            <numerusform>%n lignes du fichier d’historique n’ont pas pu être lues&#xa0;; elles sont gardées telles quelles.</numerusform>
        </translation>
    </message>
    <message>
        <source>No status</source>
        <translation>Sans statut</translation>
    </message>
    <message>
        <source>To reach the goal by the deadline: %1 words a day.</source>
        <translation>Pour atteindre l’objectif à l’échéance&#xa0;: %1 mots par jour.</translation>
    </message>
    <message>
        <source>Export the daily figures</source>
        <translation>Exporter les chiffres quotidiens</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>Writing goals</source>
        <translation>Objectifs d’écriture</translation>
    </message>
</context>
<context>
    <name>writingStatus</name>
    <message>
        <source>Session: %1 / %2</source>
        <translation>Session&#xa0;: %1 / %2</translation>
    </message>
    <message>
        <source>Session: %1</source>
        <translation>Session&#xa0;: %1</translation>
    </message>
    <message>
        <source>Today: %1 / %2</source>
        <translation>Aujourd’hui&#xa0;: %1 / %2</translation>
    </message>
    <message>
        <source>Today: %1</source>
        <translation>Aujourd’hui&#xa0;: %1</translation>
    </message>
    <message>
        <source>Book: %1 / %2</source>
        <translation>Livre&#xa0;: %1 / %2</translation>
    </message>
    <message>
        <source>Book: %1</source>
        <translation>Livre&#xa0;: %1</translation>
    </message>
    <message>
        <source>(%1 a day)</source>
        <translation>(%1 par jour)</translation>
    </message>
    <message>
        <source>Today&apos;s goal</source>
        <translation>Objectif du jour</translation>
    </message>
    <message>
        <source>The book&apos;s goal</source>
        <translation>Objectif du livre</translation>
    </message>
    <message>
        <source>Session goal reached: %1 words.</source>
        <translation>Objectif de la session atteint&#xa0;: %1 mots.</translation>
    </message>
    <message>
        <source>Daily goal reached: %1 words today.</source>
        <translation>Objectif du jour atteint&#xa0;: %1 mots aujourd’hui.</translation>
    </message>
    <message>
        <source>The book reached its goal of %1 words.</source>
        <translation>Le livre a atteint son objectif de %1 mots.</translation>
    </message>
</context>
<context>
    <name>xmlDocument</name>
    <message>
        <source>it declares XML entities (line %1), which are never read</source>
        <translation>il déclare des entités XML (ligne %1), qui ne sont jamais lues</translation>
    </message>
    <message>
        <source>it holds no XML document</source>
        <translation>il ne contient aucun document XML</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire épuisée</translation>
    </message>
    <message>
        <source>its elements are nested too deeply (line %1)</source>
        <translation>ses éléments sont imbriqués trop profondément (ligne %1)</translation>
    </message>
    <message>
        <source>it holds a text or a name too long to be read (line %1)</source>
        <translation>il contient un texte ou un nom trop long pour être lu (ligne %1)</translation>
    </message>
    <message>
        <source>it is not valid XML: it is cut short or an element is not closed (line %1)</source>
        <translation>ce n’est pas du XML valide&#xa0;: il est tronqué ou un élément n’est pas fermé (ligne %1)</translation>
    </message>
    <message>
        <source>it is not valid XML: it holds a character XML does not allow (line %1)</source>
        <translation>ce n’est pas du XML valide&#xa0;: il contient un caractère que XML n’admet pas (ligne %1)</translation>
    </message>
    <message>
        <source>it is not valid XML (line %1, column %2)</source>
        <translation>ce n’est pas du XML valide (ligne %1, colonne %2)</translation>
    </message>
    <message>
        <source>its elements are nested more than %1 levels deep</source>
        <translation>ses éléments sont imbriqués sur plus de %1 niveaux</translation>
    </message>
</context>
<context>
    <name>zipArchive</name>
    <message>
        <source>the archive</source>
        <translation>l’archive</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not a readable zip archive (%2).</source>
        <translation>%1 n’est pas une archive zip lisible (%2).</translation>
    </message>
    <message>
        <source>Cannot read the entry %1 of %2: %3</source>
        <translation>Impossible de lire l’entrée %1 de %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Cannot create a zip archive: %1</source>
        <translation>Impossible de créer une archive zip&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot add %1 to the archive: %2</source>
        <translation>Impossible d’ajouter %1 à l’archive&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot write the zip archive: %1</source>
        <translation>Impossible d’écrire l’archive zip&#xa0;: %1</translation>
    </message>
    <message>
        <source>The entry %1 of %2</source>
        <translation>l’entrée %1 de %2</translation>
    </message>
</context>
</TS>
