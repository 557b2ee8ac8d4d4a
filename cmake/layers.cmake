# The folders and what each may use, lowest first: the core below picture/,
# picture/ below the GUI folders, and the programs over everything. A folder
# includes only the headers of these folders (cmake/check_layers.cmake) and
# calls only into their libraries (cmake/check_links.cmake).
set(core model report io loads rawdata analysis results influence)
set(allowed_model model)
set(allowed_report model report)
set(allowed_io model report io)
set(allowed_loads model report loads)
set(allowed_rawdata model report rawdata)
set(allowed_analysis model report loads rawdata analysis)
set(allowed_results model results)
set(allowed_influence model report loads results influence)
set(allowed_picture ${core} picture)
set(allowed_ui ${core} ui)
set(allowed_review ${core} ui review)
set(allowed_guided ${core} picture ui review guided)
set(allowed_graph ${core} picture ui graph)
set(allowed_shell ${core} picture ui review guided graph shell)
set(allowed_apps ${core} picture ui review guided graph shell apps)
set(folders model report io loads rawdata analysis results influence picture ui review guided graph shell apps)
