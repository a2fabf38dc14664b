/*
 * Builds the face table on first use and looks faces up by index; an unknown index throws.
 */
#include "balls_faces.h"

BallLook FaceLook(int face) {
    static const FaceTable faces = [] {
        FaceTable table;
        AddPatternFaces(table);
        AddEmblemFaces(table);
        AddGlassFaces(table);
        return table;
    }();
    return faces.at(face);
}
