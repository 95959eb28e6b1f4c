"""realwindow.windowsession under its former name, for the tests that still import it so."""
import os
import sys

try:
    from realwindow import windowsession
except ImportError:  # run without the tests' folder on the path
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from realwindow import windowsession

sys.modules[__name__] = windowsession
