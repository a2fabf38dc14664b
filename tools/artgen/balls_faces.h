#pragma once
// The faces of the ball sheet, grouped by how they are made; each group adds its faces.

#include "balls_look.h"

#include <map>

using FaceTable = std::map<int, BallLook>;

void AddPatternFaces(FaceTable& faces); // wrapped patterns: zips, stripes, drips, swirls
void AddEmblemFaces(FaceTable& faces);  // a sign or picture on the front
void AddGlassFaces(FaceTable& faces);   // plain glass, each with its own mark inside
