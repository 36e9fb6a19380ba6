# Stand-in of the guest assert that returns, so that a bench sees what the
# caller does after it.
        .include "sub25c_standin.inc"
        .text
        logged  25, 3
