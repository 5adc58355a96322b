#pragma once

// A chart window lays small controls over the chart's four corners: a field
// at each corner and, under each top field, a caption of the same size.
// Sizes in twips; the chart keeps its tick labels, legend and scroll bar
// clear of them.
inline constexpr int kCornerFieldWidthTwips = 855;
inline constexpr int kCornerFieldHeightTwips = 375;
// The top of a caption, below the chart's top edge.
inline constexpr int kCornerCaptionTopTwips = 360;
