/*
 * Splits the filter at each bar and reads the parts as pairs of label and pattern, building one Qt
 * entry per pair.
 */
#include "gui/qt/file_filter.h"

#include "gui/qt/control_binder.h"

#include <QStringList>
#include <string>

namespace pilotsmith {

QString qtFileFilter(std::string_view filter) {
    const QStringList parts = toQString(std::string(filter)).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString label = parts[i].trimmed();
        // An odd number of parts leaves the last label without a pattern, so "Text|*.txt|All" ends
        // with "All (*)".
        const QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QStringLiteral("*");
        const qsizetype hint = label.lastIndexOf(QStringLiteral(" ("));
        if (hint >= 0 && label.endsWith(QLatin1Char(')'))) {
            label.truncate(hint);
        }
        // Qt separates patterns by blanks, so "*.txt; *.log" becomes "*.txt *.log".
        QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& one : patterns) {
            one = one.trimmed();
        }
        entries.append(label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace pilotsmith
