// The data folder of the reference texts and the names of its files.
//
// Every text is  <program folder>/data/<subfolder>/<topic>.txt , the topic's
// text exactly as the window shows it. Subfolders:
//   斗数概论, 四化, 六十星系, 格局          reference texts, one per topic
//   命例评注                             case notes, named after the case (NoteFileNameFor)
//   十二宫, 诸星, 博士十二星, 将前十二星,
//   岁前十二星, 长生十二神               texts opened from chart labels
#pragma once

#include <QString>

namespace ziwei::reference {

// The path of a fixed topic (a tree node, a star, a pattern): no checks, the
// topic names are the program's own.
QString TopicFilePath(const QString& subfolder, const QString& topic);

// The file name of a case's note in 命例评注, for any case name. A name that
// can be a file name on every desktop is its own file name (张三 → 张三.txt),
// as the notes have always been named. In any other name each character a
// file name cannot hold (/ \ : * ? " < > |, control characters), and each %,
// dot and blank, is written as %XX of its UTF-8 bytes (a/b → a%2Fb.txt; a name
// ending in a dot or blank, or holding %XX itself, is written this way too).
// So every name has one file of its own, the same at every opening, inside
// 命例评注; the note window is still captioned with the name as it stands.
QString NoteFileNameFor(const QString& caseName);

// <program folder>/data/命例评注/NoteFileNameFor(caseName).
QString CaseNoteFilePath(const QString& caseName);

}  // namespace ziwei::reference
