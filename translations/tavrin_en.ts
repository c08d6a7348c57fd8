<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Export</name>
    <message numerus="yes">
        <source>pandoc was stopped: it ran for more than %n minutes.</source>
        <translation>
            <numerusform>pandoc was stopped: it ran for more than %n minute.</numerusform>
            <numerusform>pandoc was stopped: it ran for more than %n minutes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>backupSettingsBox</name>
    <message numerus="yes">
        <source>The newest backups kept; besides them, the last backup of each of the last %n days.</source>
        <translation>
            <numerusform>The newest backups kept; besides them, the last backup of the last day.</numerusform>
            <numerusform>The newest backups kept; besides them, the last backup of each of the last %n days.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>changeSet</name>
    <message numerus="yes">
        <source>Insert %n item(s)</source>
        <translation>
            <numerusform>Insert %n item</numerusform>
            <numerusform>Insert %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Delete %n item</numerusform>
            <numerusform>Delete %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Change %n value(s)</source>
        <translation>
            <numerusform>Change %n value</numerusform>
            <numerusform>Change %n values</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>characterPanel</name>
    <message numerus="yes">
        <source>no longer the POV of %n item(s)</source>
        <translation>
            <numerusform>no longer the POV of %n item</numerusform>
            <numerusform>no longer the POV of %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>nor in %n plot(s)</source>
        <translation>
            <numerusform>nor in %n plot</numerusform>
            <numerusform>nor in %n plots</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dndView</name>
    <message numerus="yes">
        <source>%n point of view(s)</source>
        <translation>
            <numerusform>%n point of view</numerusform>
            <numerusform>%n points of view</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n label(s)</source>
        <translation>
            <numerusform>%n label</numerusform>
            <numerusform>%n labels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n status(es)</source>
        <translation>
            <numerusform>%n status</numerusform>
            <numerusform>%n statuses</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>fullScreenEditor</name>
    <message numerus="yes">
        <source>{} words / {}</source>
        <translation>
            <numerusform>{} word / {}</numerusform>
            <numerusform>{} words / {}</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>{} words</source>
        <translation>
            <numerusform>{} word</numerusform>
            <numerusform>{} words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>itemMoveChange</name>
    <message numerus="yes">
        <source>Move %n item(s)</source>
        <translation>
            <numerusform>Move %n item</numerusform>
            <numerusform>Move %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>itemRowsChange</name>
    <message numerus="yes">
        <source>Insert %n item(s)</source>
        <translation>
            <numerusform>Insert %n item</numerusform>
            <numerusform>Insert %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Delete %n item</numerusform>
            <numerusform>Delete %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>loadSave</name>
    <message numerus="yes">
        <source>%n lines of the writing history %1 could not be read; they are kept as they were.</source>
        <translation>
            <numerusform>%n line of the writing history %1 could not be read; it is kept as it was.</numerusform>
            <numerusform>%n lines of the writing history %1 could not be read; they are kept as they were.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>locker</name>
    <message numerus="yes">
        <source>{} words remaining</source>
        <translation>
            <numerusform>{} word remaining</numerusform>
            <numerusform>{} words remaining</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>mainEditor</name>
    <message numerus="yes">
        <source>%Ln words / %1 </source>
        <translation>
            <numerusform>%Ln word / %1 </numerusform>
            <numerusform>%Ln words / %1 </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln words </source>
        <translation>
            <numerusform>%Ln word </numerusform>
            <numerusform>%Ln words </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>outlineBasics</name>
    <message numerus="yes">
        <source>Cut %n item(s)</source>
        <translation>
            <numerusform>Cut %n item</numerusform>
            <numerusform>Cut %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Duplicate %n item(s)</source>
        <translation>
            <numerusform>Duplicate %n item</numerusform>
            <numerusform>Duplicate %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;p&gt;&lt;b&gt;You&apos;re about to delete %n item(s).&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Edit › Undo (Ctrl+Z) brings them back.&lt;/p&gt;&lt;p&gt;Are you sure?&lt;/p&gt;</source>
        <translation>
            <numerusform>&lt;p&gt;&lt;b&gt;You&apos;re about to delete %n item.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Edit › Undo (Ctrl+Z) brings it back.&lt;/p&gt;&lt;p&gt;Are you sure?&lt;/p&gt;</numerusform>
            <numerusform>&lt;p&gt;&lt;b&gt;You&apos;re about to delete %n items.&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Edit › Undo (Ctrl+Z) brings them back.&lt;/p&gt;&lt;p&gt;Are you sure?&lt;/p&gt;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n item(s)</source>
        <translation>
            <numerusform>Delete %n item</numerusform>
            <numerusform>Delete %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>outlineItem</name>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 word</numerusform>
            <numerusform>%1 words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 words / %2 (%3)</source>
        <translation>
            <numerusform>%1 word / %2 (%3)</numerusform>
            <numerusform>%1 words / %2 (%3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>projectGuard</name>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>revisionsPanel</name>
    <message numerus="yes">
        <source>%n years ago</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months ago</source>
        <translation>
            <numerusform>%n month ago</numerusform>
            <numerusform>%n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago</source>
        <translation>
            <numerusform>%n second ago</numerusform>
            <numerusform>%n seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n earlier version(s) of &quot;%1&quot;? This cannot be undone.</source>
        <translation>
            <numerusform>Delete the earlier version of &quot;%1&quot;? This cannot be undone.</numerusform>
            <numerusform>Delete all %n earlier versions of &quot;%1&quot;? This cannot be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>settingsWindow</name>
    <message numerus="yes">
        <source>The project holds %n earlier version(s) of its texts. If revisions are no longer kept, they are deleted for good at the next save.

Stop keeping revisions?</source>
        <translation>
            <numerusform>The project holds %n earlier version of its texts. If revisions are no longer kept, it is deleted for good at the next save.

Stop keeping revisions?</numerusform>
            <numerusform>The project holds %n earlier versions of its texts. If revisions are no longer kept, they are deleted for good at the next save.

Stop keeping revisions?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>summaryPage</name>
    <message numerus="yes">
        <source> (~%1 pages)</source>
        <translation>
            <numerusform> (~%1 page)</numerusform>
            <numerusform> (~%1 pages)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>welcomeWidget</name>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 word</numerusform>
            <numerusform>%1 words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 pages</source>
        <translation>
            <numerusform>%1 page</numerusform>
            <numerusform>%1 pages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>writingStatsWindow</name>
    <message numerus="yes">
        <source>Current streak: %n days</source>
        <translation>
            <numerusform>Current streak: %n day</numerusform>
            <numerusform>Current streak: %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Longest: %n days</source>
        <translation>
            <numerusform>Longest: %n day</numerusform>
            <numerusform>Longest: %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the history file could not be read; they are kept as they were.</source>
        <translation>
            <numerusform>%n line of the history file could not be read; it is kept as it was.</numerusform>
            <numerusform>%n lines of the history file could not be read; they are kept as they were.</numerusform>
        </translation>
    </message>
</context>
</TS>
