#include "gui/app/icon_set.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

constexpr int kSize = 16;

const QColor kOutline(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 90, 200);
const QColor kYellow(240, 200, 60);
const QColor kGrey(170, 170, 170);

void drawPage(QPainter& p, const QRectF& r)
{
    // A sheet with its top-right corner folded over.
    const qreal fold = 4;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void drawTextLines(QPainter& p, qreal left, qreal top, qreal width, int count)
{
    p.setPen(kGrey);
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(left + width, top + 2 * i));
}

void drawLens(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(120, 80, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    const qreal d = radius * 0.75;
    p.drawLine(QPointF(centre.x() + d, centre.y() + d),
               QPointF(centre.x() + d + 4, centre.y() + d + 4));
}

void drawArrow(QPainter& p, const QPointF& tail, const QPointF& head, const QColor& colour)
{
    p.setPen(QPen(colour, 1.5));
    p.drawLine(tail, head);
    const QPointF dir = (head - tail) / std::max(1.0, QLineF(tail, head).length());
    const QPointF side(-dir.y(), dir.x());
    QPolygonF tip{head + dir * 1.5, head - dir * 3 + side * 3, head - dir * 3 - side * 3};
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tip);
}

void drawFloppy(QPainter& p)
{
    p.setPen(kOutline);
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kGrey);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void drawLetter(QPainter& p, const QRectF& r, const QString& text, int pixelSize,
                const QColor& colour)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void drawBars(QPainter& p, bool growing)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    for (int i = 0; i < 4; ++i) {
        const int length = growing ? 3 + 2 * i : 9 - 2 * i;
        p.drawRect(QRectF(8, 2 + 3.5 * i, length, 2));
    }
}

void paintSetOptions(QPainter& p)
{
    // A gear: teeth around a wheel with a hole.
    p.translate(8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 5, 5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 2, 2);
}

void paintCopy(QPainter& p)
{
    drawPage(p, QRectF(1.5, 1.5, 9, 10));
    drawPage(p, QRectF(5.5, 4.5, 9, 10));
    drawTextLines(p, 7.5, 8.5, 5, 3);
}

void paintCut(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(5, 1), QPointF(10, 11));
    p.drawLine(QPointF(11, 1), QPointF(6, 11));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
}

void paintFind(QPainter& p)
{
    drawLens(p, QPointF(6.5, 6.5), 4.5);
}

void paintPaste(QPainter& p)
{
    p.setPen(kOutline);
    p.setBrush(QColor(190, 140, 70));
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(kGrey);
    p.drawRect(QRectF(4.5, 1.5, 4, 3));
    drawPage(p, QRectF(6.5, 6.5, 8, 8));
}

void paintVisitHomepage(QPainter& p)
{
    // A globe with its meridians and equator.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(80, 150, 230));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPaper, 1));
    p.drawEllipse(QPointF(8, 8), 3, 6.5);
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
}

void paintNewProject(QPainter& p)
{
    drawPage(p, QRectF(2.5, 1.5, 11, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(4, 3), 2.5, 2.5);
}

void paintPrintProject(QPainter& p)
{
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 6));
    p.setBrush(kGrey);
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QColor(40, 180, 40));
    p.drawPoint(QPointF(12.5, 8.5));
}

void paintSortAscending(QPainter& p)
{
    drawArrow(p, QPointF(4, 14), QPointF(4, 3), kBlue);
    drawBars(p, true);
}

void paintSortDescending(QPainter& p)
{
    drawArrow(p, QPointF(4, 2), QPointF(4, 13), kBlue);
    drawBars(p, false);
}

void paintOpenProject(QPainter& p)
{
    // An opened folder: the back and its lid tipped forward.
    p.setPen(kOutline);
    p.setBrush(QColor(210, 170, 50));
    p.drawPolygon(
        QPolygonF{{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {13.5, 5.5}, {13.5, 13.5}, {1.5, 13.5}});
    p.setBrush(kYellow);
    p.drawPolygon(QPolygonF{{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}});
}

void paintSaveProjectAs(QPainter& p)
{
    drawFloppy(p);
    // A pencil across the lower right corner.
    p.setPen(QPen(QColor(230, 150, 30), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(15, 6), QPointF(9, 12));
    p.setPen(QPen(kOutline, 1.5));
    p.drawLine(QPointF(9, 12), QPointF(7.5, 13.5));
}

void paintSaveProject(QPainter& p)
{
    drawFloppy(p);
}

void paintWhatIs(QPainter& p)
{
    // The pointer with a question mark: the help cursor.
    p.setPen(kOutline);
    p.setBrush(kPaper);
    p.drawPolygon(
        QPolygonF{{1.5, 1.5}, {1.5, 12.5}, {4.5, 9.5}, {7, 14}, {8.5, 13}, {6.5, 8.5}, {10, 8.5}});
    drawLetter(p, QRectF(8, 0, 8, 11), QStringLiteral("?"), 11, kBlue);
}

void paintReadDisk(QPainter& p)
{
    // A drive: grey box with a slot and a green light.
    p.setPen(kOutline);
    p.setBrush(kGrey);
    p.drawRect(QRectF(1.5, 4.5, 13, 8));
    p.drawLine(QPointF(3.5, 7.5), QPointF(10.5, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 40));
    p.drawRect(QRectF(11, 9.5, 2, 2));
}

void paintFindNext(QPainter& p)
{
    drawLens(p, QPointF(5.5, 5.5), 4);
    drawArrow(p, QPointF(8, 14), QPointF(14, 14), QColor(30, 150, 30));
}

void paintWizard(QPainter& p)
{
    // A magic wand with a star at its tip.
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 14), QPointF(9, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 5 : 2;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        star << QPointF(11 + radius * std::cos(angle), 5 + radius * std::sin(angle));
    }
    p.drawPolygon(star);
}

void paintReadMusicCD(QPainter& p)
{
    p.setPen(kOutline);
    QRadialGradient shine(QPointF(8, 8), 7, QPointF(5, 5));
    shine.setColorAt(0, kPaper);
    shine.setColorAt(1, QColor(170, 190, 220));
    p.setBrush(shine);
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
    drawLetter(p, QRectF(8, 7, 8, 9), QString(QChar(0x266A)), 10, kBlue);
}

void paintFont(QPainter& p)
{
    drawLetter(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), 15, QColor(20, 20, 120));
}

void paintHelpTopics(QPainter& p)
{
    // A closed book with a question mark on its cover.
    p.setPen(kOutline);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 12.5, 11, 2));
    drawLetter(p, QRectF(2, 1, 12, 11), QStringLiteral("?"), 10, kPaper);
}

void paintTipOfDay(QPainter& p)
{
    // A light bulb.
    p.setPen(kOutline);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(8, 6), 5, 5);
    p.setBrush(kGrey);
    p.drawRect(QRectF(5.5, 10.5, 5, 4));
}

using Painter = void (*)(QPainter&);

const QHash<int, Painter>& painters()
{
    static const QHash<int, Painter> table{
        {ImageIndex::SetOptions, paintSetOptions},
        {ImageIndex::Copy, paintCopy},
        {ImageIndex::Cut, paintCut},
        {ImageIndex::Find, paintFind},
        {ImageIndex::Paste, paintPaste},
        {ImageIndex::VisitHomepage, paintVisitHomepage},
        {ImageIndex::NewProject, paintNewProject},
        {ImageIndex::PrintProject, paintPrintProject},
        {ImageIndex::SortAscending, paintSortAscending},
        {ImageIndex::SortDescending, paintSortDescending},
        {ImageIndex::OpenProject, paintOpenProject},
        {ImageIndex::SaveProjectAs, paintSaveProjectAs},
        {ImageIndex::SaveProject, paintSaveProject},
        {ImageIndex::WhatIs, paintWhatIs},
        {ImageIndex::ReadDisk, paintReadDisk},
        {ImageIndex::FindNext, paintFindNext},
        {ImageIndex::Wizard, paintWizard},
        {ImageIndex::ReadMusicCD, paintReadMusicCD},
        {ImageIndex::Font, paintFont},
        {ImageIndex::HelpTopics, paintHelpTopics},
        {ImageIndex::TipOfDay, paintTipOfDay},
    };
    return table;
}

QPixmap drawPixmap(Painter paint)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

} // namespace

QIcon IconForImageIndex(int index)
{
    const Painter paint = painters().value(index, nullptr);
    if (!paint)
        return QIcon();
    // Drawn once per index; the menus and the toolbar share the result.
    static QHash<int, QIcon> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, QIcon(drawPixmap(paint)));
    return *it;
}
