#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One piece of a report's flow of pages, as text: the pages lay it out.
// A table's cells may hold line breaks; a table repeats its header on each
// page it runs onto.
struct ReportBlock {
    enum class Kind {
        Title,
        Heading,
        Paragraph,
        Code,       // monospaced, broken anywhere to fit
        Table,      // header and rows
        Facts,      // rows of a name and its value, no header
        Chart,      // the recording's chart, drawn by the pages' owner
        Signatures, // a line to sign and date for each row's role
    };
    Kind kind = Kind::Paragraph;
    QString text;
    QStringList header;
    std::vector<QStringList> rows;
};
