# Who makes Gaffer, as its packages and the Windows programs' version
# resource name it.
set(GAFFER_PUBLISHER "Gaffer developers")
set(GAFFER_COPYRIGHT "2026 ${GAFFER_PUBLISHER}")
