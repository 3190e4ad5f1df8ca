# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the site's index.html and service-worker.js from their templates: both name the build, a
# digest of every other file of the site, so that a new build is a new version for the service worker
# and for the page, and the worker's list holds every file of the site.
# Run by cmake -P with SITE (the site folder) and TEMPLATES (the folder of the two templates).
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html service-worker.js)
list(SORT files)
set(digests "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
foreach(template index.html service-worker.js)
  file(SHA256 ${TEMPLATES}/${template} digest)
  string(APPEND digests "${template} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 FREECELL_BUILD)

# The page itself, then every file by its build's address; the page's own links (the manifest and
# its icons) are asked for by their plain names.
set(entries "'./'")
foreach(name ${files})
  if(name STREQUAL "manifest.webmanifest" OR name MATCHES "^icons/")
    string(APPEND entries ", '${name}'")
  else()
    string(APPEND entries ", '${name}?v=${FREECELL_BUILD}'")
  endif()
endforeach()
set(FREECELL_SITE_FILES "${entries}")
configure_file(${TEMPLATES}/index.html ${SITE}/index.html @ONLY)
configure_file(${TEMPLATES}/service-worker.js ${SITE}/service-worker.js @ONLY)
