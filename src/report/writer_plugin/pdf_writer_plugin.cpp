#include "report/writer_plugin/pdf_writer_plugin.h"
