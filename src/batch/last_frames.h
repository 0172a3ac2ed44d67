// A run that writes a sheet's binary frames to files reads the list the
// last run of that sheet left beside them before it writes its own, and
// once its frames and list are whole removes the old frames it does not
// write again (output/stale_frames.h says which may go), with a line for
// each. Every line is a note or a warning, none under -q.
#pragma once

#include "batch/batch_report.h"
#include "batch/output_plan.h"
#include "common/converted_image.h"
#include "common/convert_options.h"
#include "output/frame_list.h"
#include "platform/file_system.h"

struct LastFrames {
    FrameList list;
    bool found = false;
    char list_path[NAME_FIELD] = "";
};

// The last run's list of the frames of output_path, when these options write
// frames to files; one that is no such list is told and removes nothing, one
// that cannot be read removes nothing either.
void read_last_frames(const FileSystem& files, const ConvertOptions& options, const char* output_path,
                      const BatchReport* report, LastFrames* last);

// The last run's frames that this run, having written image's, does not
// write: each removed, or kept and told why. Every input of the plan is
// kept, by its name and by its identity.
void remove_last_frames(const FileSystem& files, const ConvertOptions& options, const OutputPlan& plan,
                        const char* output_path, const ConvertedImage& image, const LastFrames& last,
                        const BatchReport* report);
