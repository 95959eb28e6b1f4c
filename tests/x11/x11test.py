"""realwindow.windowtest under its former name, for the tests that still import it so."""
import os
import sys

try:
    from realwindow import windowtest
except ImportError:  # run without the tests' folder on the path
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from realwindow import windowtest

sys.modules[__name__] = windowtest
