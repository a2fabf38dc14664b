#pragma once
// One overview picture of all the art, to judge it by eye: every ball face normal and
// highlighted at 1x and 3x, the faces as they look on the board, and every other picture.

#include <vector>

#include <QImage>
#include <QString>

struct SheetPicture {
    QString name;
    QImage image;
    int zoom = 1; // nearest-neighbour enlargement, for the small pictures
};

QImage DrawContactSheet(const QImage& ballSheet, const std::vector<SheetPicture>& pictures);
