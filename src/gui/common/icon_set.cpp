#include "gui/common/icon_set.h"

#include <QFile>
#include <QHash>

// The resources live in a static library, whose registration the linker
// would drop unless something refers to it.
static void registerIconResources()
{
    Q_INIT_RESOURCE(quellary);
}

static void ensureResources()
{
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
}

QPixmap NamedPicture(const QString& name, QSize size)
{
    ensureResources();
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
    if (name.isEmpty() || !QFile::exists(path))
        return QPixmap();
    return QIcon(path).pixmap(size);
}

QIcon NamedIcon(const QString& name)
{
    ensureResources();
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    if (name.isEmpty() || !QFile::exists(path))
        return QIcon();
    // The menus and the toolbar share one icon, and with it its rendered sizes.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QIcon(path));
    return *it;
}
