#pragma once

#include <QString>

// The maker's home page, which Visit Homepage and the About box's link open
// and the Options dialog names. A setting of the "Properties" section
// ("HomePage"), for whoever wants to point it elsewhere.
inline const QString kHomePageValue = QStringLiteral("HomePage");
inline const QString kDefaultHomePage = QStringLiteral("https://quellary.example.org/");

// The stored address, or the default while none is stored or it is empty.
QString ReadHomePageAddress();
