# Guest code of the status states' lockstep tests: leaf functions of the
# buried states written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_status_leaves SOURCES ft_status_leaves.s BASE 0x800C09B4)
